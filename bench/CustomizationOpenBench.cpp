#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/MenuBench.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationPanel.h"
#include "economy/CustomizationPanelParams.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;

constexpr int kTiles = 40;

// Opening the customization screen on a hat tab of 40 tiles, as the main menu's button does: the tiles built from
// their template, the equipped one marked, and the layout pass that places them, on a 1280 × 720 screen. The close
// and the destruction of the tiles are not timed.
void BM_OpenCustomizationPanel(benchmark::State& state) {
  bench_support::MenuBench menu;
  CustomizationController* customization = CustomizationController::Instance();
  if (customization == nullptr || customization->HatCollection == nullptr ||
      customization->HatCollection->Items.empty()) {
    state.SkipWithError("no hat catalogue");
    return;
  }
  // The content's hats repeated under new ids, so the tab holds 40 tiles.
  auto hats = std::make_shared<CustomizationItemCollection>(*customization->HatCollection);
  const auto& authored = customization->HatCollection->Items;
  hats->Items.clear();
  for (int i = 0; i < kTiles; ++i) {
    auto hat = std::make_shared<Game::Scripts::Models::HatItemData>(
        dynamic_cast<const Game::Scripts::Models::HatItemData&>(*authored[static_cast<size_t>(i) % authored.size()]));
    hat->Id = 1000 + i;
    hat->IsPremiumItem = false;
    hats->Items.push_back(hat);
  }
  customization->HatCollection = hats;
  customization->Initialize();
  size_t tiles = 0;
  menu.TimeOpens(
      state,
      [] {
        return std::make_shared<Game::Scripts::Models::CustomizationPanelParams>(
            Game::Scripts::Models::CustomizationTypes::Hat, 1.0f);
      },
      [&] {
        if (auto* panel = dynamic_cast<Game::Scripts::Views::Panels::CustomizationPanel*>(
                menu.Panels().GetPanelView("CustomizationPanel")))
          tiles = panel->CustomizationElements.size();
      });
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_OpenCustomizationPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
