/*
 * Maps leaderboard records, as read from JSON, to the data the game works with. MapBoard parses a
 * text and runs it through the mapper that QelTypeMapper returns for the pair of types; the tests
 * then check the conversions: milliseconds to a UTC date, the pool text to a TotalReward, and
 * absent or unreadable input to defaults.
 */
#include "leagues/LeaderboardDataMapper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/DateTime.h"
#include "engine/json/Record.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Qelvane::Plugins::QelLeaderboard::LeaderboardData;
using Qelvane::Plugins::QelLeaderboard::LeaderboardDTO;
using Qelvane::Plugins::QelLeaderboard::TotalReward;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

LeaderboardData MapBoard(const std::string& recordText) {
  auto record = engine::json::FromJson<LeaderboardDTO>(recordText);
  // GoogleTest's ASSERT macros need a function that returns void, so this helper uses EXPECT and
  // maps a default record when the text did not read.
  EXPECT_TRUE(record) << record.error;
  auto mapper = QelTypeMapper::GetMapper<LeaderboardDTO, LeaderboardData>();
  EXPECT_NE(mapper, nullptr);
  return mapper->Map(record.value.value_or(LeaderboardDTO()));
}

TEST(LeaderboardDataMapperTest, ABoardOfARefreshReplyBecomesTheBoardTheGameKeeps) {
  testing_support::LogRecorder recorder;
  const LeaderboardData board =
      MapBoard(R"({"id":1,"expiresOn":1564209663000,"level":1,"gameId":0,"mode":0,"region":"NaN",)"
               R"("totalReward":"{\"soft\":100000}","rewardedPlayerCount":40})");
  EXPECT_EQ(board.Id, 1);
  EXPECT_EQ(board.ExpiresOn, engine::DateTime::FromUnixTimeMilliseconds(1564209663000));
  EXPECT_EQ(board.ExpiresOn.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(board.ExpiresOn.Year(), 2019);
  EXPECT_EQ(board.Level, 1u);
  EXPECT_EQ(board.GameId, 0u);
  EXPECT_EQ(board.Mode, 0u);
  EXPECT_EQ(board.Region, "NaN");
  EXPECT_EQ(board.TotalReward, TotalReward(100000));
  EXPECT_EQ(board.RewardedPlayerCount, 40);
  EXPECT_EQ(board.PromotionRank, 0) << "absent members read as 0";
  EXPECT_EQ(board.RelegationRank, 0);
  // An ordinary board must map without any log entry, since an error is what tells an unreadable
  // pool apart from a real one.
  EXPECT_TRUE(recorder.Entries().empty());
}

TEST(LeaderboardDataMapperTest, ALeagueBoardKeepsItsZonesAndItsLargeIds) {
  const LeaderboardData board =
      MapBoard(R"({"id":2147483647,"expiresOn":4102444800000,"level":3,"gameId":4294967295,"mode":2,)"
               R"("region":"PT","totalReward":"{\"soft\":2500}","rewardedPlayerCount":3,)"
               R"("promotionRank":5,"relegationRank":-1})");
  // The largest signed 32-bit id and the largest unsigned game id must pass unchanged.
  EXPECT_EQ(board.Id, 2147483647);
  // 4102444800000 ms is midnight UTC on 1 January 2100; taken as local time west of UTC it would
  // fall in 2099.
  EXPECT_EQ(board.ExpiresOn.Year(), 2100);
  EXPECT_EQ(board.Level, 3u);
  EXPECT_EQ(board.GameId, 4294967295u);
  EXPECT_EQ(board.Mode, 2u);
  EXPECT_EQ(board.Region, "PT");
  EXPECT_EQ(board.TotalReward.Soft(), 2500);
  EXPECT_EQ(board.RewardedPlayerCount, 3);
  EXPECT_EQ(board.PromotionRank, 5);
  EXPECT_EQ(board.RelegationRank, -1);
}

TEST(LeaderboardDataMapperTest, AnExpiryOfZeroOrBelowIsTheSmallestDateSoTheBoardHasExpired) {
  EXPECT_EQ(MapBoard(R"({"id":1,"expiresOn":0,"totalReward":"{\"soft\":1}"})").ExpiresOn,
            engine::DateTime::MinValue());
  EXPECT_EQ(MapBoard(R"({"id":1,"expiresOn":-5,"totalReward":"{\"soft\":1}"})").ExpiresOn,
            engine::DateTime::MinValue());
  // With the member absent the expiry reads as 0 and gives the same date.
  EXPECT_EQ(MapBoard(R"({"id":1,"totalReward":"{\"soft\":1}"})").ExpiresOn, engine::DateTime::MinValue());
}

// The error marks text that gives no JSON object; an object that lacks a usable soft member gives
// 0 without that error.
TEST(LeaderboardDataMapperTest, APoolTextThatDoesNotReadIsLoggedAndGivesAPoolOf0) {
  const struct {
    const char* totalReward;
    bool logged;
  } cases[] = {
      // Each pool text as it stands inside the record's JSON string.
      {"", true},                                   // an empty text
      {R"(not json)", true},                       // no JSON at all
      {R"([100000])", true},                       // an array, not an object
      {R"({\"soft\":)", true},                     // cut short
      {R"(null)", true},                           // JSON, but nothing
      {R"({\"soft\":\"lots\"})", false},           // an object whose member does not read (a warning)
      {R"({\"gems\":5})", false},                  // an object without the member
  };
  for (const auto& c : cases) {
    // A recorder per case keeps an earlier case's error from counting for a later one.
    testing_support::LogRecorder recorder;
    std::string text = R"({"id":7,"totalReward":")";
    text += c.totalReward;
    text += R"(","rewardedPlayerCount":9})";
    const LeaderboardData board = MapBoard(text);
    EXPECT_EQ(board.TotalReward.Soft(), 0) << c.totalReward;
    EXPECT_EQ(board.RewardedPlayerCount, 9) << c.totalReward << ": the rest of the board still maps";
    EXPECT_EQ(recorder.Contains(LogType::Error, "board 7 has an unreadable total reward"), c.logged)
        << c.totalReward;
  }
}

}  // namespace
