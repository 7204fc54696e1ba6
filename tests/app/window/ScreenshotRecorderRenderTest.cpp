/*
 * Walks the game through loading, main menu, match, game over and back to the menu, and checks
 * which pictures the recorder wrote and what the menu's picture shows. The fixture's frames drive
 * the recorder, whose capture callback also keeps its latest picture in memory. The menu's
 * rectangles and picture are therefore taken while the menu is the latest screen, before the walk
 * goes on. The pixel checks at the end compare that kept picture with those rectangles, both in
 * screen pixels with y up.
 */
#include "app/window/ScreenshotRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "content/ScreenParts.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "tests/app/window/RecordedGameFixture.h"
#include "tests/support/EglRenderTest.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/buttons/PlayButtonElement.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::ScreenPixel;
using Box = testing_support::ScreenBox;

/// The game offline on seed 11; the test walks through the loop's screens itself.
class ScreenshotRecorderRenderTest : public testing_support::RecordedGameFixture {
 protected:
  void SetUp() override {
    // A skip inside StartGame returns only from StartGame. It has to stay the last step here,
    // since anything after it would run without a device; the test body itself is not run after a
    // skip.
    StartGame(SeededOptions(app::Reachability::Offline));
  }

  static nav::PanelManager& Panels() { return *nav::Nav::Panel(); }
  static bool White(Rgba8 pixel) { return pixel.r > 235 && pixel.g > 235 && pixel.b > 235; }
};

TEST_F(ScreenshotRecorderRenderTest, EachScreenOfTheLoopIsPicturedOnceWithThePlayButtonAndCoinsWhereTheMenuLaysThem) {
  // Set before the menu opens, so the amount measured at the end comes from a known balance of
  // several digits.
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
  // Also proves that lastPicture shows the menu, because the capture callback overwrites it with
  // each picture taken.
  EXPECT_EQ(recorder->Written().back().filename(), "MainMenuPanel.png");
  // A copy, since the match and game over pictures replace lastPicture below.
  const RgbaImage image = lastPicture;

  ASSERT_TRUE(matches->BeginMatch());
  Run(2.0);
  Panels().Close();
  Panels().Open(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(Game::Scripts::Models::MatchStatistics{},
                                                                             0, 1, 3, 0.0f, 0));
  Run(1.0);
  // The second visit to the menu must add no picture, so the list below still has four names.
  Panels().ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
  Run(0.5);

  std::vector<std::string> written;
  for (const std::filesystem::path& path : recorder->Written()) written.push_back(path.filename().string());
  EXPECT_EQ(written,
            (std::vector<std::string>{"LoadingPanel.png", "MainMenuPanel.png", "InGamePanel.png", "GameOverPanel.png"}))
      << "each screen once, the first time it opened";

  // A size above 1000 bytes rules out files that were created but left empty or cut short.
  for (const std::filesystem::path& path : recorder->Written())
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  ASSERT_EQ(image.width, kWidth);
  const Rgba8 go = testing_support::ToPixel(Game::Zintar::Content::ScreenParts::kGoColor);
  auto green = [go](Rgba8 pixel) { return testing_support::NearPixel(pixel, go, 12); };
  // Searching 40 pixels beyond the rectangle lets a plate that spills over its edges be noticed.
  // If no pixel is green, Bounds returns an inverted box, whose left edge is the area's right one,
  // and Near fails.
  const Box playArea{playBox[0] - 40, playBox[1] - 40, playBox[2] + 40, playBox[3] + 40};
  EXPECT_TRUE(Near(Bounds(image, playArea, green), playBox, 3)) << "the play button's plate fills its rectangle";
  EXPECT_GT(playBox[1], 0);
  EXPECT_LT(playBox[3], kHeight / 2) << "in the lower half";
  EXPECT_NEAR((playBox[0] + playBox[2]) / 2, kWidth / 2, 2) << "centred";
  // With no white pixel the box is inverted and its width negative, so a missing caption fails
  // too.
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
