/*
 * Checks how a match record turns its three scored sides into a winner, a lookup by team and a
 * count by slot. The tests fill Scores directly in the order player, bot 1, bot 2, and that order
 * decides ties and gives each side its slot number.
 */
#include "flow/MatchStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::TeamData;

TeamData Team(const char* name) {
  TeamData team;
  team.Name = name;
  return team;
}

MatchStatistics WithScores(int player, int bot1, int bot2) {
  MatchStatistics statistics;
  statistics.Scores = {{Team("player"), player}, {Team("bot 1"), bot1}, {Team("bot 2"), bot2}};
  return statistics;
}

TEST(MatchStatisticsTest, TheWinnerHasTheMostStagesAndATieGoesToTheSideEnteredFirst) {
  const struct {
    int player, bot1, bot2;
    std::string winner;
  } cases[] = {{0, 0, 0, "player"}, {3, 3, 3, "player"}, {2, 2, 1, "player"}, {1, 2, 2, "bot 1"},
               {0, 1, 2, "bot 2"},  {0, 3, 1, "bot 1"},  {4, 0, 4, "player"}, {1, 0, 0, "player"}};
  // Only a strictly higher score displaces an earlier side: 1 2 2 goes to bot 1, and 4 0 4 stays
  // with the player.
  for (const auto& c : cases)
    EXPECT_EQ(WithScores(c.player, c.bot1, c.bot2).Winner().Name, c.winner)
        << c.player << " " << c.bot1 << " " << c.bot2;
}

TEST(MatchStatisticsTest, SidesAreFoundByTheirWholeRecordForTheirScore) {
  MatchStatistics statistics = WithScores(0, 1, 0);
  // Same name but another Level makes a different record, so the lookup finds no side and answers
  // 0.
  TeamData stronger = Team("bot 1");
  stronger.Level = 9;
  EXPECT_EQ(statistics.ScoreOf(Team("bot 1")), 1);
  EXPECT_EQ(statistics.ScoreOf(stronger), 0);
}

TEST(MatchStatisticsTest, GoalsCountForTheirSlotEvenWhenTwoOpponentsAreEqual) {
  MatchStatistics statistics;
  // The twins are equal records, so only the slot index can tell their goals apart.
  statistics.Scores = {{Team("player"), 0}, {Team("twin"), 0}, {Team("twin"), 0}};
  EXPECT_TRUE(statistics.AddGoal(2));
  EXPECT_TRUE(statistics.AddGoal(2));
  EXPECT_TRUE(statistics.AddGoal(1));
  EXPECT_FALSE(statistics.AddGoal(3)) << "past the slots nothing is counted";
  EXPECT_EQ(statistics.ScoreAt(0), 0);
  EXPECT_EQ(statistics.ScoreAt(1), 1);
  EXPECT_EQ(statistics.ScoreAt(2), 2);
  EXPECT_EQ(statistics.ScoreAt(3), 0);
}

}  // namespace
