#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "content/ScreenManagers.h"
#include "engine/render/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/PanelView.h"

namespace {

/// A fresh folder for the run's save.
std::filesystem::path DataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintar-bench-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

// Opening the main menu from no panel, as the way home does once the result panel has gone: the panel's open
// (counter, level bar, its settings and buttons coming on with their texts in the current language) and the
// layout pass that measures and places everything, on a 1280 × 720 screen. The close is not timed.
void BM_OpenMainMenu(benchmark::State& state) {
  app::AppOptions options;
  options.dataDir = DataFolder();
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  engine::Screen::SetResolution(1280, 720);
  const Game::Zintar::Content::ScreenManagers managers = Game::Zintar::Content::InstallScreenManagers();
  game.Frame();
  auto open = [&managers] {
    managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(12, 0));
    engine::ui::Canvas::ForceUpdateCanvases();
  };
  // Warm-up: the first open builds the level bar's dividers and measures every text once.
  open();
  managers.Panels->Close();
  game.Frame();
  int opens = 0;
  engine::Subscription opened = managers.Panels->Opening().Subscribe([&opens](const std::string&) { ++opens; });
  for (auto _ : state) {
    open();
    state.PauseTiming();
    managers.Panels->Close();
    game.Frame();
    state.ResumeTiming();
  }
  std::vector<engine::ui::RectTransform*> elements;
  managers.Panels->GetPanelView("MainMenuPanel")->GetGameObject().GetComponentsInChildren(elements, true);
  state.counters["elements"] = static_cast<double>(elements.size());
  state.counters["opens"] = benchmark::Counter(opens, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
