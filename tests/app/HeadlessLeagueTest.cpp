#include <gtest/gtest.h>

#include <string>

#include "tests/support/LoopbackBackend.h"
#include "tests/support/OnlineRun.h"

namespace {

using testing_support::LoopbackBackend;

// The handshake's boards reach the scene's league client, which fetches their rankings a step later.
TEST(HeadlessLeagueTest, AnOnlineRunTakesTheHandshakesBoardsAndFetchesTheirRankings) {
  testing_support::OnlineRun run;
  run.OfferLeagueBoards();
  const testing_support::OnlineRun::Result result = run.Run("zintar-headless", "--matches 1");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const auto rankings = run.backend.RequestsTo(LoopbackBackend::kRankingListPath);
  ASSERT_FALSE(rankings.empty()) << result.output;
  EXPECT_EQ(rankings.front().fields.back().second, "14,13,12");
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every match the scripted player wins sends its league score, with the player's id and profile, and the result
// screen plays the league table once the board has taken the new score.
TEST(HeadlessLeagueTest, EveryWonMatchOfAnOnlineRunSendsItsLeagueScoreAndTheResultScreenShowsTheUpdatedBoard) {
  testing_support::OnlineRun run;
  run.OfferLeagueBoards();
  const testing_support::OnlineRun::Result result =
      run.Run("zintar-headless", "--matches 4 --seed 3 --log-level info");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const size_t wins = Count(result.output, "winner=player");
  ASSERT_GT(wins, 0u) << result.output;
  EXPECT_EQ(Count(result.output, "League board 12 answered in state Updated"), wins) << result.output;
  EXPECT_EQ(Count(result.output, "Attemp to animate LPA"), wins);
  // The run ends with the last match's line, while that match's table may still be playing its climb.
  EXPECT_GE(Count(result.output, "Leaderboard Progress Popup animation completed") + 1, wins);
  EXPECT_EQ(Count(result.output, "Crashed"), 0u) << result.output;
  EXPECT_EQ(Count(result.output, "SetLeaderboard "), 0u) << "no league step failed";
  const auto increases = run.backend.RequestsTo(LoopbackBackend::kIncreaseScorePath);
  ASSERT_EQ(increases.size(), wins) << result.output;
  for (const auto& increase : increases) {
    ASSERT_EQ(increase.fields.size(), 5u);
    EXPECT_EQ(increase.fields[0].second, "9007199254740993");
    EXPECT_EQ(increase.fields[2].second, "14,13,12");
    EXPECT_EQ(increase.fields[3].second.rfind(R"({"region":"DE",)", 0), 0u) << increase.fields[3].second;
    EXPECT_EQ(increase.fields[4].second, "3");
  }
  EXPECT_EQ(run.backend.LeagueScore(9007199254740993, 12), static_cast<int>(3 * wins));
}

}  // namespace
