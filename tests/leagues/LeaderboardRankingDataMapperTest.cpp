/*
 * Checks the path from a leaderboard reply's text to the game's ranking data. Each test writes a
 * reply, and MapRanking reads it into a reply record and runs the mapper registered for that
 * record type, so parsing and mapping are tested together. The first two tests share the rows of
 * kPlayers, while the others write their own to reach empty lists, unreadable profile texts and
 * members of the wrong kind.
 */
#include "leagues/LeaderboardRankingDataMapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerProfile;
using Qelvane::Plugins::QelLeaderboard::IncreaseScoreRankingDTO;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingData;
using Qelvane::Plugins::QelLeaderboard::RankingDTO;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

// A ranking reply's players as the backend writes them; each profile text is a JSON string inside the row.
constexpr const char* kPlayers =
    R"("players":[)"
    R"({"playerId":9001,"rank":1,"score":2200,"playerData":"{\"region\":\"KR\",\"playerName\":\"Min\",)"
    R"(\"playerLevel\":40,\"items\":[{\"type\":0,\"id\":7},{\"type\":1,\"id\":3},{\"type\":2,\"id\":12}],)"
    R"(\"upg\":{\"s\":1,\"p\":2,\"a\":3,\"h\":4,\"i\":5}}"},)"
    R"({"playerId":9002,"rank":2,"score":2100,"playerData":""},)"
    R"({"playerId":9003,"rank":3,"score":1900,"playerData":"{\"region\":\"PT\",\"playerName\":\"Rui\",)"
    R"(\"playerLevel\":12,\"playerId\":5,\"rank\":99,\"score\":7}"}])";

// Serves both reply kinds, since the mapper is looked up by the pair of record type and
// LeaderboardRankingData. The checks are EXPECTs because gtest's ASSERT macros need a function
// that returns void.
template <typename TRecord>
LeaderboardRankingData MapRanking(const std::string& recordText) {
  auto record = engine::json::FromJson<TRecord>(recordText);
  EXPECT_TRUE(record) << record.error;
  auto mapper = QelTypeMapper::GetMapper<TRecord, LeaderboardRankingData>();
  EXPECT_NE(mapper, nullptr);
  // A text that did not parse is mapped as an empty record, after the EXPECT above has already
  // reported the failure.
  return mapper->Map(record.value.value_or(TRecord()));
}

TEST(LeaderboardRankingDataMapperTest, RowsBecomeProfilesWithTheRowsIdRankAndScoreInReplyOrder) {
  testing_support::LogRecorder recorder;
  const LeaderboardRankingData ranking =
      MapRanking<RankingDTO>(std::string(R"({"leaderboardId":31,)") + kPlayers + "}");
  EXPECT_EQ(ranking.Id, 31);
  EXPECT_EQ(ranking.PreviousRank, 0) << "a plain ranking brings no previous rank";
  ASSERT_EQ(ranking.Players.size(), 2u) << "the row without a profile text is left out";

  const PlayerProfile& first = ranking.Players[0];
  EXPECT_EQ(first.PlayerID(), 9001);
  EXPECT_EQ(first.Rank(), 1u);
  EXPECT_EQ(first.Score(), 2200u);
  EXPECT_EQ(first.region, "KR");
  EXPECT_EQ(first.playerName, "Min");
  EXPECT_EQ(first.playerLevel, 40);
  EXPECT_EQ(first.items, (std::vector<PlayerProfile::Item>{{0, 7}, {1, 3}, {2, 12}}));
  EXPECT_EQ(first.upgrades(), GameUpgrades(1, 2, 3, 4, 5));

  // This is the reply's third row, since 9002 dropped out. Its profile text claims playerId 5,
  // rank 99 and score 7, against 9003, 3 and 1900 in the row.
  const PlayerProfile& second = ranking.Players[1];
  EXPECT_EQ(second.playerName, "Rui");
  EXPECT_EQ(second.PlayerID(), 9003) << "id, rank and score come from the row, not from the profile text";
  EXPECT_EQ(second.Rank(), 3u);
  EXPECT_EQ(second.Score(), 1900u);
  // Rui's profile text has neither items nor upg, and absent members keep their defaults.
  EXPECT_TRUE(second.items.empty());
  EXPECT_EQ(second.upgrades(), GameUpgrades());
  // An empty profile text drops its row silently, unlike one that cannot be parsed.
  EXPECT_FALSE(recorder.Contains(LogType::Error, "Can not parse player data."));
}

TEST(LeaderboardRankingDataMapperTest, AScoreIncreaseRankingAlsoCarriesThePreviousRank) {
  const LeaderboardRankingData ranking =
      MapRanking<IncreaseScoreRankingDTO>(std::string(R"({"leaderboardId":31,"previousRank":6,)") + kPlayers + "}");
  EXPECT_EQ(ranking.Id, 31);
  EXPECT_EQ(ranking.PreviousRank, 6);
  ASSERT_EQ(ranking.Players.size(), 2u);
  EXPECT_EQ(ranking.Players[0].PlayerID(), 9001);
  EXPECT_EQ(ranking.Players[1].PlayerID(), 9003);
}

TEST(LeaderboardRankingDataMapperTest, AnEmptyOrMissingPlayerListGivesAnEmptyRanking) {
  EXPECT_TRUE(MapRanking<RankingDTO>(R"({"leaderboardId":4,"players":[]})").Players.empty());
  EXPECT_TRUE(MapRanking<RankingDTO>(R"({"leaderboardId":4})").Players.empty());
  // A players member of the wrong kind does not fail the record, as MapRanking expects a clean
  // parse here too; it just yields no rows.
  EXPECT_TRUE(MapRanking<IncreaseScoreRankingDTO>(R"({"leaderboardId":4,"players":"lots"})").Players.empty());
}

TEST(LeaderboardRankingDataMapperTest, AProfileTextThatDoesNotReadDropsOnlyItsRowAndIsLogged) {
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Each text is pasted as it stands between the quotes of playerData, so its own quotes have to
  // be escaped already or the whole reply would not parse. Once unescaped, the third is an object
  // cut off after its first key and the sixth is a JSON string. Texts like 42 and null are valid
  // JSON but no object, so they must be refused as well.
  const std::vector<std::string> garbage = {
      "not json", "[1,2,3]", R"({\"playerName\":)", "null", "42", "\\\"Min\\\"", deep,
  };
  for (const std::string& bad : garbage) {
    // A new recorder for each text keeps the count of 1 below to the errors of this round.
    testing_support::LogRecorder recorder;
    const std::string text = R"({"leaderboardId":8,"players":[{"playerId":1,"rank":1,"score":50,"playerData":")" +
                             bad + R"("},{"playerId":2,"rank":2,"score":40,"playerData":"{\"playerName\":\"Ada\"}"}]})";
    const LeaderboardRankingData ranking = MapRanking<RankingDTO>(text);
    ASSERT_EQ(ranking.Players.size(), 1u) << bad.substr(0, 20);
    EXPECT_EQ(ranking.Players[0].playerName, "Ada");
    EXPECT_EQ(ranking.Players[0].Rank(), 2u);
    EXPECT_EQ(recorder.Count(LogType::Error, "Can not parse player data. "), 1) << bad.substr(0, 20);
  }
}

TEST(LeaderboardRankingDataMapperTest, AProfileWhoseMembersAreOfTheWrongKindKeepsItsRowWithDefaults) {
  testing_support::LogRecorder recorder;
  const LeaderboardRankingData ranking = MapRanking<RankingDTO>(
      R"({"leaderboardId":8,"players":[{"playerId":1,"rank":1,"score":50,)"
      R"("playerData":"{\"playerName\":7,\"playerLevel\":\"high\",\"items\":{},\"region\":\"BR\"}"}]})");
  ASSERT_EQ(ranking.Players.size(), 1u);
  // Region is written last in the text, so reading it shows that the three members of the wrong
  // kind before it did not end the reading.
  EXPECT_EQ(ranking.Players[0].region, "BR");
  EXPECT_EQ(ranking.Players[0].playerName, "");
  EXPECT_EQ(ranking.Players[0].playerLevel, 0);
  EXPECT_TRUE(ranking.Players[0].items.empty());
  EXPECT_FALSE(recorder.Contains(LogType::Error, "Can not parse player data."));
}

}  // namespace
