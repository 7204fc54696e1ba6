#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "content/ScreenManagers.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationPanel.h"
#include "economy/CustomizationPanelParams.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/navigation/PanelManager.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;

constexpr int kTiles = 40;

std::filesystem::path DataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintar-bench-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

// Opening the customization screen on a hat tab of 40 tiles, as the main menu's button does: the tiles built from
// their template, the equipped one marked, and the layout pass that places them, on a 1280 × 720 screen. The close
// and the destruction of the tiles are not timed.
void BM_OpenCustomizationPanel(benchmark::State& state) {
  app::AppOptions options;
  options.dataDir = DataFolder();
  options.seed = 1;
  options.reachability = app::Reachability::Offline;
  app::HeadlessGame game(options);
  engine::Screen::SetResolution(1280, 720);
  const Game::Zintar::Content::ScreenManagers managers = Game::Zintar::Content::InstallScreenManagers();
  game.Frame();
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
  auto open = [&managers] {
    managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::CustomizationPanelParams>(
        Game::Scripts::Models::CustomizationTypes::Hat, 1.0f));
    engine::ui::Canvas::ForceUpdateCanvases();
  };
  open();
  managers.Panels->Close();
  game.Frame();
  size_t tiles = 0;
  for (auto _ : state) {
    open();
    state.PauseTiming();
    if (auto* panel = dynamic_cast<Game::Scripts::Views::Panels::CustomizationPanel*>(
            managers.Panels->GetPanelView("CustomizationPanel")))
      tiles = panel->CustomizationElements.size();
    managers.Panels->Close();
    game.Frame();
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
  std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_OpenCustomizationPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
