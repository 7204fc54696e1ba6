/*
 * Checks the mapper that turns a stored reward record into its payload object. A record goes in as
 * JSON text, the mapper is looked up by its pair of types, and the source type decides whether a
 * payload can come out; the log is watched to tell a fault from a reward that is simply not
 * handled.
 */
#include "leagues/RewardMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/json/Record.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeagueReward.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelLeaderboard::LeagueReward;
using Qelvane::Plugins::QelRewards::CustomRewardBase;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

std::shared_ptr<CustomRewardBase> MapPayload(const std::string& recordText) {
  auto record = engine::json::FromJson<RewardDTO>(recordText);
  EXPECT_TRUE(record) << record.error;
  auto mapper = QelTypeMapper::GetMapper<RewardDTO, std::shared_ptr<CustomRewardBase>>();
  EXPECT_NE(mapper, nullptr);
  // A record that did not read has already failed the test; the default one keeps the call from
  // reading an empty optional.
  return mapper->Map(record.value.value_or(RewardDTO()));
}

TEST(RewardMapperTest, ALeagueRewardRecordGivesTheLeagueRewardOfItsText) {
  testing_support::LogRecorder recorder;
  const auto payload = MapPayload(R"({"sourceType":1,"sourceId":42,"reward":"{\"mode\":2,\"rank\":4,\"soft\":300}"})");
  const auto* league = dynamic_cast<const LeagueReward*>(payload.get());
  ASSERT_NE(league, nullptr);
  EXPECT_EQ(league->Mode(), 2);
  EXPECT_EQ(league->Rank(), 4);
  EXPECT_EQ(league->Coin(), 300);
  EXPECT_TRUE(league->Validate());
  EXPECT_EQ(league->ToJson(), R"({"mode":2,"rank":4,"soft":300})") << "written back as it came";
  EXPECT_TRUE(recorder.Entries().empty());
}

TEST(RewardMapperTest, EveryOtherSourceTypeHasNoPayloadHere) {
  testing_support::LogRecorder recorder;
  // The second record carries the same kind of text as a valid league reward, so it is the source
  // type that rules it out.
  for (const char* record : {R"({"sourceType":0,"sourceId":0,"reward":"{\"soft\":50}"})",
                             R"({"sourceType":2,"sourceId":1,"reward":"{\"mode\":2,\"rank\":4,\"soft\":300}"})",
                             R"({"sourceType":-1,"sourceId":1,"reward":""})"})
    EXPECT_EQ(MapPayload(record), nullptr) << record;
  EXPECT_TRUE(recorder.Entries().empty()) << "not a fault: the rewards module maps these itself";
}

TEST(RewardMapperTest, ALeagueRewardTextThatDoesNotReadGivesNoPayloadAndIsLogged) {
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  for (const std::string& bad : {std::string(), std::string("garbage"), std::string("[300]"),
                                 std::string(R"({\"soft\":)"), std::string("null"), deep}) {
    // A new recorder for each text, so that the line of an earlier round cannot satisfy the check.
    testing_support::LogRecorder recorder;
    EXPECT_EQ(MapPayload(R"({"sourceType":1,"sourceId":7,"reward":")" + bad + R"("})"), nullptr) << bad.substr(0, 20);
    EXPECT_TRUE(recorder.Contains(LogType::Error, "reward 1:7 has an unreadable league reward")) << bad.substr(0, 20);
  }
}

TEST(RewardMapperTest, MembersOfTheWrongKindReadAsZeroSoTheRewardIsNotValid) {
  // The coin amount is the string "300" and not a number, so it reads as 0; the payload still
  // exists and only its validation fails.
  const auto payload =
      MapPayload(R"({"sourceType":1,"sourceId":7,"reward":"{\"mode\":2,\"rank\":4,\"soft\":\"300\"}"})");
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->Enumerate().front().second, 0);
  EXPECT_FALSE(payload->Validate());
}

}  // namespace
