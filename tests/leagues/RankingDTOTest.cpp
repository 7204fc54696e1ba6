/*
 * Reads ranking records from JSON and writes them back, and demands that the text come out
 * character for character as it went in, member order and escaping included.
 */
#include "leagues/RankingDTO.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Record.h"

namespace {

using Qelvane::Plugins::QelLeaderboard::IncreaseScoreRankingDTO;
using Qelvane::Plugins::QelLeaderboard::RankingDTO;

// The values sit at the edges: an id of 2^53 + 1, which a double cannot hold, a score at the top
// of 32 unsigned bits, and player data that is JSON text in one row and empty in the other.
constexpr const char* kPlayers =
    R"("players":[{"playerId":9007199254740993,"rank":1,"score":4294967295,"playerData":"{\"playerName\":\"Min\"}"},)"
    R"({"playerId":2,"rank":2,"score":10,"playerData":""}])";

TEST(RankingDTOTest, ARankingReadsItsRowsInOrderAndWritesBackTheSameText) {
  const std::string text = std::string(R"({"leaderboardId":31,)") + kPlayers + "}";
  auto record = engine::json::FromJson<RankingDTO>(text);
  ASSERT_TRUE(record) << record.error;
  EXPECT_EQ(record.value->LeaderBoardId(), 31);
  ASSERT_EQ(record.value->Players().size(), 2u);
  EXPECT_EQ(record.value->Players()[0].PlayerId(), 9007199254740993) << "64-bit ids stay exact";
  EXPECT_EQ(record.value->Players()[0].Rank(), 1u);
  EXPECT_EQ(record.value->Players()[0].Score(), 4294967295u);
  EXPECT_EQ(record.value->Players()[0].PlayerData(), R"({"playerName":"Min"})");
  EXPECT_EQ(record.value->Players()[1].PlayerId(), 2);
  EXPECT_EQ(engine::json::ToJson(*record.value), text);
}

TEST(RankingDTOTest, AScoreIncreaseRankingAddsThePreviousRankAfterTheRankingsMembers) {
  // The new member stands behind the players, so the comparison of texts fails if it is written
  // first.
  const std::string text = std::string(R"({"leaderboardId":31,)") + kPlayers + R"(,"previousRank":6})";
  auto record = engine::json::FromJson<IncreaseScoreRankingDTO>(text);
  ASSERT_TRUE(record) << record.error;
  EXPECT_EQ(record.value->PreviousRank(), 6);
  EXPECT_EQ(record.value->LeaderBoardId(), 31);
  EXPECT_EQ(record.value->Players().size(), 2u);
  EXPECT_EQ(engine::json::ToJson(*record.value), text);
}

}  // namespace
