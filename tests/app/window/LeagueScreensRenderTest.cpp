/*
 * Checks the league screens of an online game against a loopback backend: the table in the
 * leaderboard popup, and the climb shown on the result screen after a win. The fixture puts the
 * boards into the handshake before the game starts, and both tests wait until the board of mode 2
 * has its rankings. They then ask the table for its cells, turn their background images into pixel
 * boxes, and measure what share of each box is green or white. Colour tells the rows apart, since
 * the player's own row is the green one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MainMenuPanel.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "flow/GameOverPanel.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardElement.h"
#include "leagues/LeaderboardPopup.h"
#include "leagues/LeaderboardProgressElement.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"
#include "tests/app/window/RecordedGameFixture.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/LoopbackBackend.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using Game::Scripts::Views::Elements::LeaderboardCellView;
using testing_support::LoopbackBackend;
using testing_support::ScreenPixel;

using Box = testing_support::ScreenBox;

/// The game online against the loopback league (General, Regional and a League board of three bots that
/// promotes its top three).
class LeagueScreensRenderTest : public testing_support::RecordedGameFixture {
 protected:
  void SetUp() override {
    engine::json::Object handshake = LoopbackBackend::DefaultHandshakeReply();
    // The boards travel as text inside the handshake, so they must be set before the reply is
    // handed to the backend and the game is started.
    handshake.Set("leaderboards", backend.LeaderboardsText());
    backend.AddPath(LoopbackBackend::kInitializePath, std::move(handshake));
    app::AppOptions options = SeededOptions(app::Reachability::Online);
    options.backendUrl = backend.BaseUrl();
    StartGame(options);
  }

  /// The green of the player's own row.
  static bool Green(Rgba8 pixel) { return pixel.g > 180 && pixel.r < 170 && pixel.b < 160 && pixel.g > pixel.r + 50; }
  static bool White(Rgba8 pixel) { return pixel.r > 225 && pixel.g > 225 && pixel.b > 225; }

  LoopbackBackend backend;
};

TEST_F(LeagueScreensRenderTest, TheLeaguesButtonOpensThePopupWithThePlayersRowGreenWhereTheTableLaysItOut) {
  auto* leagues = Game::Scripts::Controllers::LeaderboardController::Instance();
  ASSERT_NE(leagues, nullptr);
  // The board may not exist yet when polling starts, so it is checked for null before it is asked
  // whether it is ready.
  ASSERT_TRUE(RunUntil([&] { return leagues->GetLeaderboardByMode(2) != nullptr &&
                                    leagues->GetLeaderboardByMode(2)->Ready(); },
                       10.0))
      << "the handshake's boards and their rankings";
  nav::PanelManager& panels = *nav::Nav::Panel();
  // The game may have reached another panel while the rankings loaded. The leagues button belongs
  // to the main menu, so that panel is opened if needed.
  if (!panels.CompareActiveContentType("MainMenuPanel"))
    panels.ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
  Run(1.0);
  auto* menu = dynamic_cast<Game::Scripts::Views::Panels::MainMenuPanel*>(panels.ActivePanelView());
  ASSERT_NE(menu, nullptr);
  // The button's container can be hidden, and a tap on it would then open nothing and surface only
  // as a timeout further down.
  ASSERT_TRUE(menu->LeaderboardButtonContainer->ActiveInHierarchy());
  Tap(engine::ui::RectTransform::Of(*menu->LeaderboardButtonContainer.Get()));

  auto* popup = dynamic_cast<Game::Scripts::Views::LeaderboardPopup*>(nav::Nav::Popup()->GetPopupView("LeaderboardPopup"));
  ASSERT_TRUE(RunUntil([&] { return Written("LeaderboardPopup.png"); }, 6.0)) << "the popup opened and was pictured";
  Run(0.5);
  EXPECT_TRUE(Written("LeaderboardLoadingOverlay.png"));
  ASSERT_FALSE(popup->Panels().empty());
  auto* table = popup->Panels()[0]->Scroller.Get();
  LeaderboardCellView* player = table->PlayerCellView();
  ASSERT_NE(player, nullptr);
  // The picture is taken after the extra half second, so that the table's boxes, read next,
  // describe the same settled state as the pixels.
  const RgbaImage image = Picture();
  image.SavePng(Pictures() / "LeaderboardPopupSettled.png");
  const Box row = PixelBox(engine::ui::RectTransform::Of(player->BackgroundImage->GetGameObject()));
  const Box tableBox = PixelBox(engine::ui::RectTransform::Of(table->GetGameObject()));
  EXPECT_GE(row[1], tableBox[1] - 1);
  EXPECT_LE(row[3], tableBox[3] + 1) << "the player's row lies inside the table";
  // The share stays below 1 because the row's texts and pictures cover part of its background; 0.6
  // still demands that green dominates.
  EXPECT_GT(Share(image, row, Green), 0.6) << "the player's row is green where the table lays it";
  // Only the rows that the table currently has in view are visited, as the others have nothing
  // drawn that could be measured.
  for (int index = table->ActiveStartIndex(); index <= table->ActiveEndIndex(); ++index) {
    LeaderboardCellView* other = table->GetCellAtIndex(index);
    // An index without a cell is skipped, and so is the player's own row, which was measured above
    // and would fail the limit on green.
    if (other == nullptr || other == player) continue;
    const Box box = PixelBox(engine::ui::RectTransform::Of(other->BackgroundImage->GetGameObject()));
    EXPECT_LT(Share(image, box, Green), 0.05) << "row " << index << " is not the player's";
    EXPECT_GT(Share(image, box, White), 0.4) << "row " << index << " is white";
  }
}

TEST_F(LeagueScreensRenderTest, AfterAWinTheResultScreenShowsThePlayersRowClimbingAcrossThePromotionLine) {
  auto* leagues = Game::Scripts::Controllers::LeaderboardController::Instance();
  ASSERT_NE(leagues, nullptr);
  ASSERT_TRUE(RunUntil([&] { return leagues->GetLeaderboardByMode(2) != nullptr &&
                                    leagues->GetLeaderboardByMode(2)->Ready(); },
                       10.0));
  // A win worth 25 league points lifts the player from last (0 points) past the bots of 20 and 10.
  constexpr int kPoints = 25;
  // The points are added before the result panel opens, so the board already holds the new
  // ranking, and the statistics below carry the same 25 points for the panel to show.
  leagues->IncreaseScore(kPoints, Qelvane::Models::QelPlayerData::LeagueIds());
  Game::Scripts::Models::MatchStatistics statistics;
  statistics.MatchResult = Game::Scripts::Models::MatchResultType::Win;
  statistics.LeagueScore = kPoints;
  nav::PanelManager& panels = *nav::Nav::Panel();
  // The main menu is closed and given time to leave before the result panel opens in its place.
  panels.Close();
  Run(0.3);
  // The hub pays a win's coins before its result panel opens, which counts them in from the balance before them.
  Game::Scripts::Models::PlayerData::SetCurrencyAmount(Game::Scripts::Models::PlayerData::CurrencyAmount() + 40.0f);
  // The 40 coins passed here match the 40 added to the balance above; the two amounts have to be
  // changed together.
  panels.Open(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(statistics, 0, 1, 3, 40.0f, 0));
  auto* result = dynamic_cast<Game::Scripts::Views::Panels::GameOverPanel*>(panels.GetPanelView("GameOverPanel"));
  ASSERT_NE(result, nullptr);
  auto* progress = result->LeaderboardProgress.Get();
  ASSERT_NE(progress, nullptr);
  // The picture is taken while the copy of the player's row is on its way up.
  LeaderboardCellView* copy = progress->DummyPlayerCell.Get();
  // Being active is not enough: the copy must also have grown past a scale of 1.04, which shows
  // that its animation has begun. The half second after it moves the picture into the climb
  // itself.
  ASSERT_TRUE(RunUntil([&] { return copy->GetGameObject().ActiveSelf() && copy->GetTransform().LocalScale().x > 1.04f; },
                       8.0))
      << "the climb plays";
  Run(0.5);
  const RgbaImage image = Picture();
  ASSERT_TRUE(image.SavePng(Pictures() / "GameOverPanelClimb.png"));
  EXPECT_TRUE(Written("GameOverPanel.png"));
  const Box moving = PixelBox(engine::ui::RectTransform::Of(copy->BackgroundImage->GetGameObject()));
  EXPECT_GT(Share(image, moving, Green), 0.5) << "the climbing row is the player's green one";
  EXPECT_EQ(progress->PlayerNewIndex(), 1);
  // Indices count rows from 0, and the promotion line takes a row as well. Three bots at 0 to 2
  // and the line at 3 put the player at 4; with 25 points only one bot stays ahead, which gives
  // index 1.
  EXPECT_EQ(progress->PlayerPreviousIndex(), 4) << "from last place, below the promotion line";

  bool finished = false;
  // The token is held in a local so that the subscription lives through the wait. The callback
  // writes to a local of this test, so neither may outlive it.
  auto token = progress->AnimationFinished().Subscribe([&] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { return finished; }, 5.0));
  Run(0.3);
  const RgbaImage after = Picture();
  after.SavePng(Pictures() / "GameOverPanelClimbed.png");
  // The player's cell is fetched from the table only now, since the climb was shown by a separate
  // copy and the real row takes its new place at the end.
  LeaderboardCellView* player = progress->Scroller->PlayerCellView();
  ASSERT_NE(player, nullptr);
  // Ranks count from 1 and the indices above from 0, so rank 2 is the same place as new index 1.
  EXPECT_EQ(player->Data()->PlayerRank, 2u);
  // The box is measured in the second picture, because the first one still shows the row on its
  // way.
  const Box row = PixelBox(engine::ui::RectTransform::Of(player->BackgroundImage->GetGameObject()));
  EXPECT_GT(Share(after, row, Green), 0.5) << "the player's row is green at its new place";
}

}  // namespace
