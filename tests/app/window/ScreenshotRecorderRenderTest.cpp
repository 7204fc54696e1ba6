#include "app/window/ScreenshotRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "content/ScreenParts.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/buttons/PlayButtonElement.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::ScreenPixel;

using Box = std::array<int, 4>;  // left, bottom, right, top in screen pixels, y up, ends excluded

/// The game as the windowed program brings it up, with the scripted finger, recording its screens from a headless
/// GL device of 1280 × 720 into a folder; the test walks through the loop's screens itself.
class ScreenshotRecorderRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override {
    app::AppOptions options;
    options.dataDir = folder.Path() / "save";
    options.seed = 11;
    options.reachability = app::Reachability::Offline;
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    if (device == nullptr)
      GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so no screen is drawn: " << reason;
    events = std::make_unique<engine::ui::EventSystem>(game->GetEngine());
    matches = std::make_unique<app::HeadlessMatches>(*game, app::HumanShooter::Pointer);
    recorder = std::make_unique<app::ScreenshotRecorder>(Pictures(), [this] {
      device->Render();
      lastPicture = device->ReadPixels();
      return lastPicture;
    });
  }

  std::filesystem::path Pictures() const { return folder.Path() / "screens"; }

  /// Runs the frames of the simulated seconds, telling the recorder of each.
  void Run(double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0; --frame) {
      game->Frame();
      recorder->FrameDrawn();
    }
  }
  static nav::PanelManager& Panels() { return *nav::Nav::Panel(); }

  /// The on-screen pixel box of an interface rectangle.
  static Box PixelBox(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)),
            static_cast<int>(std::lround(corners[2].x)), static_cast<int>(std::lround(corners[2].y))};
  }

  /// The box of the pixels that match, searched inside the area.
  template <class Match>
  static Box Bounds(const RgbaImage& image, const Box& area, Match match) {
    Box box{area[2], area[3], area[0], area[1]};
    for (int y = std::max(0, area[1]); y < std::min(kHeight, area[3]); ++y)
      for (int x = std::max(0, area[0]); x < std::min(kWidth, area[2]); ++x)
        if (match(ScreenPixel(image, x, y)))
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    return box;
  }
  static bool White(Rgba8 pixel) { return pixel.r > 235 && pixel.g > 235 && pixel.b > 235; }
  /// Whether every edge of the drawn box lies within the tolerance of the layout's.
  static bool Near(const Box& drawn, const Box& laidOut, int tolerance) {
    for (int edge = 0; edge < 4; ++edge)
      if (std::abs(drawn[edge] - laidOut[edge]) > tolerance) return false;
    return true;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<app::HeadlessMatches> matches;
  std::unique_ptr<app::ScreenshotRecorder> recorder;
  /// The picture the recorder took last.
  RgbaImage lastPicture;
};

TEST_F(ScreenshotRecorderRenderTest, EachScreenOfTheLoopIsPicturedOnceWithThePlayButtonAndCoinsWhereTheMenuLaysThem) {
  Game::Scripts::Models::PlayerData::SetCurrencyAmount(1250.0f);
  Panels().ChangePanel("LoadingPanel", nav::Models::NavigationType::Queue, nav::Models::PanelTransitionType::None);
  Run(0.5);
  Panels().ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
  Run(0.5);
  auto* menu = dynamic_cast<Game::Scripts::Views::Panels::MainMenuPanel*>(Panels().ActivePanelView());
  ASSERT_NE(menu, nullptr);
  auto* play = menu->GetGameObject().GetComponentInChildren<Game::Scripts::Views::Elements::PlayButtonElement>();
  const Box playBox = PixelBox(engine::ui::RectTransform::Of(play->GetGameObject()));
  const Box coinBox = PixelBox(engine::ui::RectTransform::Of(menu->CurrencyBehaviour->CurrencyImage->GetGameObject()));
  const Box amountBox = PixelBox(engine::ui::RectTransform::Of(menu->CurrencyBehaviour->CurrencyText->GetGameObject()));
  ASSERT_FALSE(recorder->Written().empty());
  EXPECT_EQ(recorder->Written().back().filename(), "MainMenuPanel.png");
  const RgbaImage image = lastPicture;

  ASSERT_TRUE(matches->BeginMatch());
  Run(2.0);
  Panels().Close();
  Panels().Open(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(Game::Scripts::Models::MatchStatistics{},
                                                                             0, 1, 3, 0.0f, 0));
  Run(1.0);
  Panels().ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
  Run(0.5);

  std::vector<std::string> written;
  for (const std::filesystem::path& path : recorder->Written()) written.push_back(path.filename().string());
  EXPECT_EQ(written,
            (std::vector<std::string>{"LoadingPanel.png", "MainMenuPanel.png", "InGamePanel.png", "GameOverPanel.png"}))
      << "each screen once, the first time it opened";

  for (const std::filesystem::path& path : recorder->Written())
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  ASSERT_EQ(image.width, kWidth);
  const Rgba8 go = testing_support::ToPixel(Game::Zintar::Content::ScreenParts::kGoColor);
  auto green = [go](Rgba8 pixel) { return testing_support::NearPixel(pixel, go, 12); };
  const Box playArea{playBox[0] - 40, playBox[1] - 40, playBox[2] + 40, playBox[3] + 40};
  EXPECT_TRUE(Near(Bounds(image, playArea, green), playBox, 3)) << "the play button's plate fills its rectangle";
  EXPECT_GT(playBox[1], 0);
  EXPECT_LT(playBox[3], kHeight / 2) << "in the lower half";
  EXPECT_NEAR((playBox[0] + playBox[2]) / 2, kWidth / 2, 2) << "centred";
  const Box caption = Bounds(image, playBox, White);
  EXPECT_GT(caption[2] - caption[0], (playBox[2] - playBox[0]) / 5) << "its caption is written across it";

  auto gold = [](Rgba8 pixel) { return pixel.r > 200 && pixel.g > 130 && pixel.g < 215 && pixel.b < 70; };
  const Box coinArea{coinBox[0] - 20, coinBox[1] - 20, coinBox[2] + 20, coinBox[3] + 20};
  EXPECT_TRUE(Near(Bounds(image, coinArea, gold), coinBox, 3)) << "the coin is drawn in its icon's rectangle";
  EXPECT_LT(coinBox[0], kWidth / 4);
  EXPECT_GT(coinBox[1], kHeight * 3 / 4) << "at the top left";
  const Box amount = Bounds(image, amountBox, White);
  EXPECT_GT(amount[2] - amount[0], 40) << "the balance is written beside the coin";
}

}  // namespace
