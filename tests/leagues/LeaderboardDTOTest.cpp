/*
 * Reads one board record from JSON, checks its members, then writes it back and expects the
 * identical text.
 */
#include "leagues/LeaderboardDTO.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Record.h"

namespace {

using Qelvane::Plugins::QelLeaderboard::LeaderboardDTO;

TEST(LeaderboardDTOTest, EveryMemberReadsUnderItsKeyAndWritesBackTheSameText) {
  // gameId is the largest unsigned 32-bit value and relegationRank is negative, so a wrong width
  // or sign would show.
  const std::string text =
      R"({"id":12,"expiresOn":1564209663000,"level":3,"gameId":4294967295,"mode":2,"region":"PT",)"
      R"("totalReward":"{\"soft\":2500}","rewardedPlayerCount":3,"promotionRank":5,"relegationRank":-1})";
  auto record = engine::json::FromJson<LeaderboardDTO>(text);
  ASSERT_TRUE(record) << record.error;
  EXPECT_EQ(record.value->Id(), 12);
  EXPECT_EQ(record.value->ExpiresOn(), 1564209663000);
  EXPECT_EQ(record.value->Level(), 3u);
  EXPECT_EQ(record.value->GameId(), 4294967295u);
  EXPECT_EQ(record.value->Mode(), 2u);
  EXPECT_EQ(record.value->Region(), "PT");
  EXPECT_EQ(record.value->TotalReward(), R"({"soft":2500})");
  EXPECT_EQ(record.value->RewardedPlayerCount(), 3);
  EXPECT_EQ(record.value->PromotionRank(), 5);
  EXPECT_EQ(record.value->RelegationRank(), -1);
  // Equal text also pins the key order and the escaping of totalReward.
  EXPECT_EQ(engine::json::ToJson(*record.value), text);
}

}  // namespace
