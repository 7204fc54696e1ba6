#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "app/window/ScreenshotRecorder.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

/// Left, bottom, right, top in screen pixels, y up, ends excluded.
using ScreenBox = std::array<int, 4>;

/// The game as the windowed program brings it up, drawn headless at 1280 × 720 and recording its screens into a
/// folder as --screenshots does; the pointer plays, so the test walks through the screens itself.
class RecordedGameFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  /// The run of every picture: seed 11, reachability as given.
  static app::AppOptions SeededOptions(app::Reachability reachability) {
    app::AppOptions options;
    options.seed = 11;
    options.reachability = reachability;
    return options;
  }

  /// Brings the game up over a save in the fixture's folder; skips the test where no GL context opens.
  void StartGame(app::AppOptions options) {
    options.dataDir = folder.Path() / "save";
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = OpenHeadlessDevice(kWidth, kHeight, reason);
    if (device == nullptr)
      GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so no screen is drawn: " << reason;
    events = std::make_unique<engine::ui::EventSystem>(game->GetEngine());
    matches = std::make_unique<app::HeadlessMatches>(*game, app::HumanShooter::Pointer);
    recorder = std::make_unique<app::ScreenshotRecorder>(Pictures(), [this] {
      lastPicture = Picture();
      return lastPicture;
    });
  }

  /// The game goes before anything a derived fixture serves it from.
  void TearDown() override {
    recorder.reset();
    matches.reset();
    events.reset();
    device.reset();
    game.reset();
  }

  std::filesystem::path Pictures() const { return folder.Path() / "screens"; }

  void Frame() {
    game->Frame();
    recorder->FrameDrawn();
  }
  /// Runs frames until the condition holds, at most the simulated seconds; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0; --frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Run(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  /// Whether the recorder wrote a picture of that file name.
  bool Written(const std::string& name) const {
    const auto& written = recorder->Written();
    return std::any_of(written.begin(), written.end(), [&](const auto& path) { return path.filename() == name; });
  }
  /// Draws the frame as it stands and reads it back.
  engine::RgbaImage Picture() {
    device->Render();
    return device->ReadPixels();
  }

  /// Presses and releases the finger at the middle of the rectangle, as the player taps a button.
  void Tap(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const engine::ui::Vector2 centre{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    events->Input().Press(centre);
    Frame();
    events->Input().Release(centre);
    Frame();
  }

  /// The on-screen pixel box of an interface rectangle.
  static ScreenBox PixelBox(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)),
            static_cast<int>(std::lround(corners[2].x)), static_cast<int>(std::lround(corners[2].y))};
  }
  /// The box of the pixels that match, searched inside the area; inverted (left > right) when none does.
  template <class Match>
  static ScreenBox Bounds(const engine::RgbaImage& image, const ScreenBox& area, Match match) {
    ScreenBox box{area[2], area[3], area[0], area[1]};
    for (int y = std::max(0, area[1]); y < std::min(kHeight, area[3]); ++y)
      for (int x = std::max(0, area[0]); x < std::min(kWidth, area[2]); ++x)
        if (match(ScreenPixel(image, x, y)))
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    return box;
  }
  /// The share of the box's pixels that match.
  template <class Match>
  static double Share(const engine::RgbaImage& image, const ScreenBox& box, Match match) {
    int matching = 0;
    int all = 0;
    for (int y = std::max(0, box[1]); y < std::min(kHeight, box[3]); ++y)
      for (int x = std::max(0, box[0]); x < std::min(kWidth, box[2]); ++x) {
        ++all;
        matching += match(ScreenPixel(image, x, y)) ? 1 : 0;
      }
    return all == 0 ? 0.0 : static_cast<double>(matching) / all;
  }
  /// Whether every edge of the drawn box lies within the tolerance of the layout's.
  static bool Near(const ScreenBox& drawn, const ScreenBox& laidOut, int tolerance) {
    for (int edge = 0; edge < 4; ++edge)
      if (std::abs(drawn[edge] - laidOut[edge]) > tolerance) return false;
    return true;
  }

  TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<app::HeadlessMatches> matches;
  std::unique_ptr<app::ScreenshotRecorder> recorder;
  /// The picture the recorder took last.
  engine::RgbaImage lastPicture;
};

}  // namespace testing_support
