/*
 * Checks both directions of the mapping between stored reward records and rewards in memory. A
 * record's payload is itself JSON text inside a JSON string, so it is parsed in two stages, and
 * the source type decides which payload class is built. A payload that cannot be built leaves a
 * reward with its id but no content, which fails validation.
 */
#include "economy/RewardDTOMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CustomRewardBase.h"
#include "engine/json/Record.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeagueReward.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelLeaderboard::LeagueReward;
using Qelvane::Plugins::QelRewards::RewardData;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

// A record that does not parse fails the test but still maps a default record, so the caller gets
// a reward to check.
RewardData ToReward(const std::string& recordText) {
  auto record = engine::json::FromJson<RewardDTO>(recordText);
  EXPECT_TRUE(record) << record.error;
  return QelTypeMapper::GetMapper<RewardDTO, RewardData>()->Map(record.value.value_or(RewardDTO()));
}

std::string ToRecordText(const RewardData& reward) {
  return QelTypeMapper::GetMapper<RewardData, RewardDTO>()->Map(reward).ToString();
}

TEST(RewardDTOMapperTest, ALeagueRewardRecordBecomesAValidRewardAndWritesBackTheSameText) {
  const std::string text = R"({"sourceType":1,"sourceId":42,"reward":"{\"mode\":2,\"rank\":4,\"soft\":300}"})";
  const RewardData reward = ToReward(text);
  EXPECT_EQ(reward.SourceType, 1);
  EXPECT_EQ(reward.SourceId, 42);
  EXPECT_EQ(reward.GetId(), "1:42");
  ASSERT_NE(dynamic_cast<LeagueReward*>(reward.CustomReward.get()), nullptr);
  EXPECT_TRUE(reward.Validate());
  EXPECT_EQ(ToRecordText(reward), text);
}

// Merging adds the soft amounts, 300 + 200 = 500, and keeps source 5; the record of source 6
// leaves no trace of its id. Equal descriptors are the condition for merging.
TEST(RewardDTOMapperTest, LikeRewardsMergedInMemoryGoBackAsOneRecordOfTheFirstSource) {
  RewardData first = ToReward(R"({"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":4,\"soft\":300}"})");
  const RewardData second =
      ToReward(R"({"sourceType":1,"sourceId":6,"reward":"{\"mode\":2,\"rank\":4,\"soft\":200}"})");
  ASSERT_TRUE(first.CustomReward && second.CustomReward);
  ASSERT_EQ(first.CustomReward->GetDescriptor(), second.CustomReward->GetDescriptor());
  first.CustomReward->Merge(*second.CustomReward);
  EXPECT_EQ(ToRecordText(first), R"({"sourceType":1,"sourceId":5,"reward":"{\"mode\":2,\"rank\":4,\"soft\":500}"})");
}

TEST(RewardDTOMapperTest, ARecordWithoutAPayloadMappingIsAnInvalidRewardAndWritesAnEmptyPayload) {
  testing_support::LogRecorder recorder;
  const RewardData reward = ToReward(R"({"sourceType":0,"sourceId":3,"reward":"{\"soft\":50}"})");
  EXPECT_EQ(reward.GetId(), "0:3");
  EXPECT_EQ(reward.CustomReward, nullptr);
  EXPECT_FALSE(reward.Validate());
  EXPECT_EQ(ToRecordText(reward), R"({"sourceType":0,"sourceId":3,"reward":""})");
  // A source type without a mapping is quiet, in contrast to an unreadable payload.
  EXPECT_TRUE(recorder.Entries().empty());
}

TEST(RewardDTOMapperTest, AnUnreadablePayloadTextIsLoggedAndGivesAnInvalidRewardWithoutFailingTheRecord) {
  // Each text sits between the quotes of the outer record, so it must not break that string. The
  // truncated object therefore keeps its backslashes: the outer record stays valid and the inner
  // parse is what fails.
  for (const char* bad : {"", "not json", "[1]", R"({\"mode\":)", "true"}) {
    testing_support::LogRecorder recorder;
    const RewardData reward = ToReward(std::string(R"({"sourceType":1,"sourceId":9,"reward":")") + bad + R"("})");
    EXPECT_EQ(reward.GetId(), "1:9") << bad;
    EXPECT_EQ(reward.CustomReward, nullptr) << bad;
    EXPECT_FALSE(reward.Validate()) << bad;
    EXPECT_TRUE(recorder.Contains(LogType::Error, "reward 1:9 has an unreadable league reward")) << bad;
  }
}

}  // namespace
