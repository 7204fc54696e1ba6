#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "app/window/ScreenshotRecorder.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/EventSystem.h"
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
#include "tests/support/EglRenderTest.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempFolder.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using engine::Rgba8;
using engine::RgbaImage;
using Game::Scripts::Views::Elements::LeaderboardCellView;
using testing_support::LoopbackBackend;
using testing_support::ScreenPixel;

using Box = std::array<int, 4>;  // left, bottom, right, top in screen pixels, y up, ends excluded

/// The windowed game's bring-up online against the loopback league (General, Regional and a League board of three
/// bots that promotes its top three), drawn headless at 1280 × 720 and recording its screens into a folder, as
/// --screenshots does.
class LeagueScreensRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override {
    engine::json::Object handshake = LoopbackBackend::DefaultHandshakeReply();
    handshake.Set("leaderboards", backend.LeaderboardsText());
    backend.AddPath(LoopbackBackend::kInitializePath, std::move(handshake));
    app::AppOptions options;
    options.dataDir = folder.Path() / "save";
    options.seed = 11;
    options.reachability = app::Reachability::Online;
    options.backendUrl = backend.BaseUrl();
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    if (device == nullptr)
      GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so no screen is drawn: " << reason;
    events = std::make_unique<engine::ui::EventSystem>(game->GetEngine());
    matches = std::make_unique<app::HeadlessMatches>(*game, app::HumanShooter::Pointer);
    recorder = std::make_unique<app::ScreenshotRecorder>(Pictures(), [this] {
      device->Render();
      return device->ReadPixels();
    });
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
  bool Written(const std::string& name) const {
    const auto& written = recorder->Written();
    return std::any_of(written.begin(), written.end(), [&](const auto& path) { return path.filename() == name; });
  }
  RgbaImage Picture() {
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

  static Box PixelBox(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)),
            static_cast<int>(std::lround(corners[2].x)), static_cast<int>(std::lround(corners[2].y))};
  }
  /// The share of the box's pixels that match.
  template <class Match>
  static double Share(const RgbaImage& image, const Box& box, Match match) {
    int matching = 0;
    int all = 0;
    for (int y = std::max(0, box[1]); y < std::min(kHeight, box[3]); ++y)
      for (int x = std::max(0, box[0]); x < std::min(kWidth, box[2]); ++x) {
        ++all;
        matching += match(ScreenPixel(image, x, y)) ? 1 : 0;
      }
    return all == 0 ? 0.0 : static_cast<double>(matching) / all;
  }
  /// The green of the player's own row.
  static bool Green(Rgba8 pixel) { return pixel.g > 180 && pixel.r < 170 && pixel.b < 160 && pixel.g > pixel.r + 50; }
  static bool White(Rgba8 pixel) { return pixel.r > 225 && pixel.g > 225 && pixel.b > 225; }

  LoopbackBackend backend;
  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<app::HeadlessMatches> matches;
  std::unique_ptr<app::ScreenshotRecorder> recorder;
};

TEST_F(LeagueScreensRenderTest, TheLeaguesButtonOpensThePopupWithThePlayersRowGreenWhereTheTableLaysItOut) {
  auto* leagues = Game::Scripts::Controllers::LeaderboardController::Instance();
  ASSERT_NE(leagues, nullptr);
  ASSERT_TRUE(RunUntil([&] { return leagues->GetLeaderboardByMode(2) != nullptr &&
                                    leagues->GetLeaderboardByMode(2)->Ready(); },
                       10.0))
      << "the handshake's boards and their rankings";
  nav::PanelManager& panels = *nav::Nav::Panel();
  if (!panels.CompareActiveContentType("MainMenuPanel"))
    panels.ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(3, 0));
  Run(1.0);
  auto* menu = dynamic_cast<Game::Scripts::Views::Panels::MainMenuPanel*>(panels.ActivePanelView());
  ASSERT_NE(menu, nullptr);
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
  const RgbaImage image = Picture();
  image.SavePng(Pictures() / "LeaderboardPopupSettled.png");
  const Box row = PixelBox(engine::ui::RectTransform::Of(player->BackgroundImage->GetGameObject()));
  const Box tableBox = PixelBox(engine::ui::RectTransform::Of(table->GetGameObject()));
  EXPECT_GE(row[1], tableBox[1] - 1);
  EXPECT_LE(row[3], tableBox[3] + 1) << "the player's row lies inside the table";
  EXPECT_GT(Share(image, row, Green), 0.6) << "the player's row is green where the table lays it";
  for (int index = table->ActiveStartIndex(); index <= table->ActiveEndIndex(); ++index) {
    LeaderboardCellView* other = table->GetCellAtIndex(index);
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
  leagues->IncreaseScore(kPoints, Qelvane::Models::QelPlayerData::LeagueIds());
  Game::Scripts::Models::MatchStatistics statistics;
  statistics.MatchResult = Game::Scripts::Models::MatchResultType::Win;
  statistics.LeagueScore = kPoints;
  nav::PanelManager& panels = *nav::Nav::Panel();
  panels.Close();
  Run(0.3);
  // The hub pays a win's coins before its result panel opens, which counts them in from the balance before them.
  Game::Scripts::Models::PlayerData::SetCurrencyAmount(Game::Scripts::Models::PlayerData::CurrencyAmount() + 40.0f);
  panels.Open(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(statistics, 0, 1, 3, 40.0f, 0));
  auto* result = dynamic_cast<Game::Scripts::Views::Panels::GameOverPanel*>(panels.GetPanelView("GameOverPanel"));
  ASSERT_NE(result, nullptr);
  auto* progress = result->LeaderboardProgress.Get();
  ASSERT_NE(progress, nullptr);
  // The picture is taken while the copy of the player's row is on its way up.
  LeaderboardCellView* copy = progress->DummyPlayerCell.Get();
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
  EXPECT_EQ(progress->PlayerPreviousIndex(), 4) << "from last place, below the promotion line";

  bool finished = false;
  auto token = progress->AnimationFinished().Subscribe([&] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { return finished; }, 5.0));
  Run(0.3);
  const RgbaImage after = Picture();
  after.SavePng(Pictures() / "GameOverPanelClimbed.png");
  LeaderboardCellView* player = progress->Scroller->PlayerCellView();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Data()->PlayerRank, 2u);
  const Box row = PixelBox(engine::ui::RectTransform::Of(player->BackgroundImage->GetGameObject()));
  EXPECT_GT(Share(after, row, Green), 0.5) << "the player's row is green at its new place";
}

}  // namespace
