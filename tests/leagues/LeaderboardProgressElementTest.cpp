/*
 * Plays the table of the match result screen, in which the player's row moves from its previous
 * rank to its new one. Initialize takes the final board and the points gained, moves the player's
 * row back to its old place, inserts null entries as zone rows and starts the play; when it ends,
 * the data is in final order and AnimationFinished fires. The tests step the simulated engine to
 * chosen moments and compare rows, cell positions and recorded events.
 */
#include "leagues/LeaderboardProgressElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LeaderboardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/log/QelLog.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::LeaderboardProgressPanelParams;
using Game::Scripts::Models::LeagueEntryData;
using Game::Scripts::Views::Elements::LeaderboardCellView;
using Game::Scripts::Views::Elements::LeaderboardProgressElement;
using Qelvane::Plugins::QelLeaderboard::LeaderboardParams;

/// A League board after the match: count rows ranked 1 on with falling scores, the player's (id 0, as before any
/// handshake) at newIndex with a score of 1000 - 100 * newIndex.
LeaderboardParams Board(int count, int newIndex, int previousRank, int promotion, int relegation, uint32_t level = 2) {
  LeaderboardParams board;
  board.Ready = true;
  board.Mode = 2;
  board.LeagueLevel = level;
  board.PlayerIndex = newIndex;
  board.PlayerPreviousRank = previousRank;
  board.PromotionRank = promotion;
  board.RelegationRank = relegation;
  for (int index = 0; index < count; ++index) {
    auto row = std::make_shared<LeagueEntryData>();
    // The other ids start at 100 so that none can be taken for the player's 0.
    row->PlayerId = index == newIndex ? 0 : 100 + index;
    row->PlayerName = index == newIndex ? "You" : "Bot " + std::to_string(index);
    row->PlayerRank = static_cast<uint32_t>(index + 1);
    row->PlayerScore = static_cast<float>(1000 - 100 * index);
    board.LeaderboardEntryData.push_back(row);
  }
  return board;
}

/// The result screen's table (two and a half rows in view) on a screen canvas, every event recorded in order.
class LeaderboardProgressElementTest : public ::testing::Test {
 protected:
  LeaderboardProgressElementTest() {
    // The tests look for info lines that name the animation, so debug mode is on while they run.
    // The switch is static, hence the reset in the destructor for the tests that follow.
    Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    // Rows are 90 high with a gap of 8, so a height of 245 shows two and a half of them: 2.5 * 98.
    progress = &Game::Zintar::Content::PlaceLeaderboardProgress(*canvas, {0.0f, 0.0f}, {900.0f, 245.0f});
    tokens.push_back(progress->FailedToLoadLeaderboard().Subscribe(
        [this](const std::string& reason) { events.push_back("Failed " + reason); }));
    tokens.push_back(progress->AnimationFinished().Subscribe([this] { events.push_back("Finished"); }));
    sim.StepFrames(1);
  }

  ~LeaderboardProgressElementTest() override { Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false; }

  /// The player's row and the zone rows of the element's rows, as "P" at its index and "-" for a zone row.
  std::vector<std::string> Layout() const {
    // The other rows appear by their current rank, so a wrong renumbering fails the comparison as
    // well.
    std::vector<std::string> layout;
    for (const auto& row : progress->LeaderboardData())
      layout.push_back(row == nullptr ? "-" : (row->PlayerId == 0 ? "P" : std::to_string(row->PlayerRank)));
    return layout;
  }

  /// Runs until the play has ended, at most 5 seconds.
  void PlayToTheEnd() {
    // The loop ends at the first event, a failure included, so events must be empty on entry or
    // nothing is stepped.
    for (int frame = 0; frame < 300 && events.empty(); ++frame) sim.StepFrames(1);
  }

  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  engine::tween::TweenManager tweens{sim.engine};
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  LeaderboardProgressElement* progress = nullptr;
  std::vector<std::string> events;
  std::vector<engine::Subscription> tokens;
};

TEST_F(LeaderboardProgressElementTest, AClimbAcrossThePromotionLineRewindsThenPassesTheLineAndEndsAboveIt) {
  // Rank 5 before, rank 3 after; promotion under rank 3, relegation from rank 9.
  progress->Initialize(LeaderboardProgressPanelParams(Board(10, 2, 5, 3, 8), 3));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"1", "2", "3", "-", "4", "P", "6", "7", "-", "8", "9", "10"}))
      << "rewound to its previous place, the zone rows inserted, every other row numbered on";
  EXPECT_EQ(progress->PlayerNewIndex(), 2);
  // Rank 5 is index 4 among the table rows, and the promotion row ahead of it makes it 5.
  EXPECT_EQ(progress->PlayerPreviousIndex(), 5);
  const auto& rewound = progress->LeaderboardData()[5];
  EXPECT_FLOAT_EQ(rewound->PlayerScore, 800.0f - 3.0f) << "its score less the match's points";
  EXPECT_EQ(rewound->PlayerRank, 5u);

  // The table opens on the new place; the previous one (index 5) is out of sight, so a copy comes up from below.
  sim.StepSeconds(0.1);
  // Index 2 holds the row just above the promotion line and index 4 the row just below it; the
  // player passes both.
  LeaderboardCellView* overtaken = progress->Scroller->GetCellAtIndex(2);
  LeaderboardCellView* below = progress->Scroller->GetCellAtIndex(4);
  ASSERT_NE(overtaken, nullptr);
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(progress->Scroller->GetCellAtIndex(5), nullptr);
  const float overtakenY = overtaken->Rect().AnchoredPosition().y;
  const float belowY = below->Rect().AnchoredPosition().y;
  // Half a second in, the copy has appeared but has not left its anchor, and it still shows the
  // old rank.
  sim.StepSeconds(0.4);
  LeaderboardCellView* copy = progress->DummyPlayerCell.Get();
  ASSERT_TRUE(copy->GetGameObject().ActiveSelf());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Far Animation"));
  EXPECT_NEAR(copy->GetTransform().Position().y, progress->DummyCellDefaultPositionDown->GetTransform().Position().y,
              0.5f)
      << "a climb enters from the lower anchor";
  EXPECT_EQ(copy->RankText->GetText(), "5");

  sim.StepSeconds(1.3);
  // Index 2 to 4 is two steps of 98, past the zone row, so 196 down; index 4 to 5 is one step of
  // 98.
  const float row = 90.0f + 8.0f;
  EXPECT_NEAR(overtaken->Rect().AnchoredPosition().y, overtakenY - 2 * row, 0.5f)
      << "the row above the promotion line jumps over it";
  EXPECT_NEAR(below->Rect().AnchoredPosition().y, belowY - row, 0.5f);
  EXPECT_EQ(copy->RankText->GetText(), "3");
  EXPECT_EQ(copy->ScoreText->GetText(), "800");

  PlayToTheEnd();
  EXPECT_EQ(events, std::vector<std::string>{"Finished"});
  EXPECT_EQ(Layout(), (std::vector<std::string>{"1", "2", "P", "-", "4", "5", "6", "7", "-", "8", "9", "10"}))
      << "the zone rows stand at their indexes again and the player above the promotion line";
  EXPECT_EQ(progress->LeaderboardData()[2]->PlayerRank, 3u);
  EXPECT_FLOAT_EQ(progress->LeaderboardData()[2]->PlayerScore, 800.0f);
  EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
  EXPECT_EQ(progress->Scroller->Data().size(), 12u) << "the table holds the final order";
  ASSERT_NE(progress->Scroller->PlayerCellView(), nullptr);
  EXPECT_EQ(progress->Scroller->PlayerCellView()->Data()->PlayerRank, 3u);
}

TEST_F(LeaderboardProgressElementTest, AnUnchangedRankSwellsInPlaceAndADropComesFromAbove) {
  // New index 4 is rank 5, equal to the previous rank, so no row changes place; the promotion row
  // alone shifts the player to index 5.
  progress->Initialize(LeaderboardProgressPanelParams(Board(10, 4, 5, 3, 8, 1), 0));
  EXPECT_EQ(Layout(), (std::vector<std::string>{"1", "2", "3", "-", "4", "P", "6", "7", "8", "9", "10"}))
      << "league level 1: no relegation line, whatever the board says";
  EXPECT_FLOAT_EQ(progress->LeaderboardData()[5]->PlayerScore, 600.0f) << "no points, no rewind of the score";
  PlayToTheEnd();
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "Close Animation"));
  EXPECT_EQ(events, std::vector<std::string>{"Finished"});
  EXPECT_EQ(Layout(), (std::vector<std::string>{"1", "2", "3", "-", "4", "P", "6", "7", "8", "9", "10"}));
  EXPECT_FLOAT_EQ(progress->Scroller->PlayerCellView()->GetTransform().LocalScale().x, 1.0f) << "shrunk back";

  // Cleared because PlayToTheEnd stops on a recorded event; Dispose comes before the element is
  // initialized a second time.
  events.clear();
  progress->Dispose();
  // From rank 1 to rank 9, with -1 for both lines: no zone rows go in, so the player's final index
  // stays 8.
  progress->Initialize(LeaderboardProgressPanelParams(Board(10, 8, 1, -1, -1), 0));
  EXPECT_EQ(progress->PlayerPreviousIndex(), 0);
  sim.StepSeconds(0.55);
  LeaderboardCellView* copy = progress->DummyPlayerCell.Get();
  ASSERT_TRUE(copy->GetGameObject().ActiveSelf());
  EXPECT_NEAR(copy->GetTransform().Position().y, progress->DummyCellDefaultPositionUp->GetTransform().Position().y,
              0.5f)
      << "a drop enters from the upper anchor";
  PlayToTheEnd();
  EXPECT_EQ(events, std::vector<std::string>{"Finished"});
  EXPECT_EQ(Layout()[8], "P");
}

TEST_F(LeaderboardProgressElementTest, EveryFailureRaisesItsReasonAndThenTheEnd) {
  LeaderboardParams empty = Board(0, 0, 1, 3, 8);
  LeaderboardParams outside = Board(5, 0, 1, 3, 8);
  // There are five rows, so this index points past them.
  outside.PlayerIndex = 7;
  for (const LeaderboardParams& board : {empty, outside}) {
    events.clear();
    progress->Initialize(LeaderboardProgressPanelParams(board, 3));
    // No frame has been stepped since, so both events were raised within Initialize, the reason
    // first.
    EXPECT_EQ(events, (std::vector<std::string>{"Failed RunAnimation", "Finished"}));
  }
  // The recorder spans both boards, so these two checks ask only that each message was logged at
  // some point.
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "Params.LeaderboardData.LeaderboardEntryData is null."));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "RunAnimation crashed CrashReport: "));
}

}  // namespace
