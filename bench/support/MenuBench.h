#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "bench/support/BenchFolder.h"
#include "content/ScreenManagers.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/navigation/PanelManager.h"

namespace bench_support {

/// The headless game offline over a fresh save, on a 1280 × 720 screen with its screen managers, one frame in.
class MenuBench {
 public:
  MenuBench() : game_(Options(folder_)) {
    engine::Screen::SetResolution(1280, 720);
    managers_ = Game::Zintar::Content::InstallScreenManagers();
    game_.Frame();
  }

  app::HeadlessGame& Headless() { return game_; }
  Qelvane::Plugins::QelNavigation::PanelManager& Panels() { return *managers_.Panels; }

  /// Times changing to the panel the params make and the layout pass that places it. One untimed open first
  /// builds what a first open builds once; after each timed open, inspect runs, then the panel closes and a frame
  /// passes, none of it timed.
  template <typename MakeParams>
  void TimeOpens(benchmark::State& state, MakeParams makeParams, const std::function<void()>& inspect = {}) {
    const auto open = [&] {
      managers_.Panels->ChangePanel(makeParams());
      engine::ui::Canvas::ForceUpdateCanvases();
    };
    open();
    CloseAndSettle();
    for (auto _ : state) {
      open();
      state.PauseTiming();
      if (inspect) inspect();
      CloseAndSettle();
      state.ResumeTiming();
    }
  }

 private:
  static app::AppOptions Options(const BenchFolder& folder) {
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.seed = 1;
    options.reachability = app::Reachability::Offline;
    return options;
  }

  void CloseAndSettle() {
    managers_.Panels->Close();
    game_.Frame();
  }

  BenchFolder folder_;
  app::HeadlessGame game_;
  Game::Zintar::Content::ScreenManagers managers_;
};

}  // namespace bench_support
