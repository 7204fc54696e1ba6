#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/MenuBench.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/models/PanelView.h"

namespace {

// Opening the main menu from no panel, as the way home does once the result panel has gone: the panel's open
// (counter, level bar, its settings and buttons coming on with their texts in the current language) and the
// layout pass that measures and places everything, on a 1280 × 720 screen. The first open builds the level bar's
// dividers and measures every text once; it and the close are not timed.
void BM_OpenMainMenu(benchmark::State& state) {
  bench_support::MenuBench menu;
  int opens = 0;
  engine::Subscription opened = menu.Panels().Opening().Subscribe([&opens](const std::string&) { ++opens; });
  menu.TimeOpens(state, [] { return std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(12, 0); });
  std::vector<engine::ui::RectTransform*> elements;
  menu.Panels().GetPanelView("MainMenuPanel")->GetGameObject().GetComponentsInChildren(elements, true);
  state.counters["elements"] = static_cast<double>(elements.size());
  state.counters["opens"] = benchmark::Counter(opens - 1, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
