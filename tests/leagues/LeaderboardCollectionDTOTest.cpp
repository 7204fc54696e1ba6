/*
 * Reads three collection records of the leaderboards from JSON. The sample texts are bare arrays,
 * so WrapAsObject first puts them under the key leaderboards, where FromJson finds the list; a
 * text that is not a complete array gives no record.
 */
#include "leagues/LeaderboardCollectionDTO.h"

#include <gtest/gtest.h>

#include "engine/json/Record.h"
#include "framework/utility/QelJsonUtility.h"

namespace {

using namespace Qelvane::Plugins::QelLeaderboard;
using Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject;

TEST(LeaderboardCollectionDTOTest, EachWrapperReadsItsArrayOnceWrappedAsAnObject) {
  const auto boards = engine::json::FromJson<LeaderboardCollectionDTO>(WrapAsObject(
      "leaderboards",
      R"([{"id":1,"expiresOn":1564209663000,"level":1,"gameId":0,"mode":0,"region":"NaN",)"
      R"("totalReward":"{\"soft\":100000}","rewardedPlayerCount":40},{"id":2,"mode":2}])"));
  ASSERT_TRUE(boards);
  ASSERT_EQ(boards.value->Leaderboards().size(), 2u);
  EXPECT_EQ(boards.value->Leaderboards()[0].ExpiresOn(), 1564209663000);
  // totalReward is JSON carried inside a JSON string: reading removes the escapes but leaves the
  // inner object as text.
  EXPECT_EQ(boards.value->Leaderboards()[0].TotalReward(), R"({"soft":100000})");
  // The second board names only id and mode, so absent members do not stop the read.
  EXPECT_EQ(boards.value->Leaderboards()[1].Mode(), 2u);

  const auto rankings = engine::json::FromJson<LeaderboardRankingCollectionDTO>(
      WrapAsObject("leaderboards", R"([{"leaderboardId":12,"players":[{"playerId":7,"rank":1,"score":30}]}])"));
  ASSERT_TRUE(rankings);
  ASSERT_EQ(rankings.value->Leaderboards().size(), 1u);
  // A ranking names its board leaderboardId, where a board record uses id.
  EXPECT_EQ(rankings.value->Leaderboards()[0].LeaderBoardId(), 12);
  EXPECT_EQ(rankings.value->Leaderboards()[0].Players()[0].Score(), 30u);

  const auto increase = engine::json::FromJson<IncreaseScoreResponseDTO>(
      WrapAsObject("leaderboards", R"([{"leaderboardId":13,"players":[],"previousRank":4}])"));
  ASSERT_TRUE(increase);
  ASSERT_EQ(increase.value->Leaderboards().size(), 1u);
  EXPECT_EQ(increase.value->Leaderboards()[0].PreviousRank(), 4);
}

TEST(LeaderboardCollectionDTOTest, AnArrayThatIsNoArrayDoesNotRead) {
  // Wrapping does not mend the text: a cut array and an empty text both leave FromJson without a
  // value.
  EXPECT_FALSE(engine::json::FromJson<LeaderboardCollectionDTO>(WrapAsObject("leaderboards", "[1,")));
  EXPECT_FALSE(engine::json::FromJson<IncreaseScoreResponseDTO>(WrapAsObject("leaderboards", "")));
}

}  // namespace
