/*
 * Checks the text a player's profile is sent as. ProfileText runs the mapper from PlayerProfile to
 * string, and the tests compare its result letter by letter, read it back through the ranking
 * mapper, and build it from the local player's data. Id, rank and score stay out of the text
 * because a ranking row brings its own.
 */
#include "leagues/PlayerDTOMapper.h"

#include <gtest/gtest.h>

#include <string>

#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "engine/core/GameObject.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeaderboardController.h"
#include "leagues/LeaderboardRankingDataMapper.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PlayerProfile;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingData;
using Qelvane::Plugins::QelLeaderboard::RankingDTO;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

// A missing mapper is reported and gives an empty text, so the comparisons that follow fail
// instead of crashing.
std::string ProfileText(const PlayerProfile& profile) {
  auto mapper = QelTypeMapper::GetMapper<PlayerProfile, std::string>();
  EXPECT_NE(mapper, nullptr);
  return mapper ? mapper->Map(profile) : std::string();
}

TEST(PlayerDTOMapperTest, TheTextIsCompactInMemberOrderAndNeverCarriesIdRankOrScore) {
  PlayerProfile profile("KR", "Min", 40, {{0, 7}, {1, 3}, {2, 12}}, GameUpgrades(1, 2, 3, 4, 5));
  // Sets id 9001, rank 3 and score 2200, none of which may turn up in the exact text below.
  profile.SetData(9001, 3, 2200);
  EXPECT_EQ(ProfileText(profile),
            R"({"region":"KR","playerName":"Min","playerLevel":40,)"
            R"("items":[{"type":0,"id":7},{"type":1,"id":3},{"type":2,"id":12}],)"
            R"("upg":{"s":1,"p":2,"a":3,"h":4,"i":5}})");
  // A default profile still writes each member, with empty texts, zeros and an empty list, rather
  // than leaving any out.
  EXPECT_EQ(ProfileText(PlayerProfile()),
            R"({"region":"","playerName":"","playerLevel":0,"items":[],"upg":{"s":0,"p":0,"a":0,"h":0,"i":0}})");
}

TEST(PlayerDTOMapperTest, TheTextReadsBackFromARankingRowAsTheSameProfile) {
  // The name holds a letter outside ASCII, quotes, a backslash and a closing tag, so the round
  // trip fails if escaping loses or doubles anything.
  PlayerProfile sent("PT", "Zoë \"Ace\" \\ </b>", 23, {{0, 1}, {1, 2}, {2, 3}}, GameUpgrades(5, 4, 3, 2, 1));
  const std::string text = ProfileText(sent);

  // The backend hands the same text back as the row's "playerData" string.
  RankingDTO ranking;
  engine::json::Object row;
  row.Set("playerId", engine::json::Value(int64_t{77}));
  row.Set("rank", engine::json::Value(2));
  row.Set("score", engine::json::Value(1450));
  row.Set("playerData", engine::json::Value(text));
  engine::json::Array players;
  // Each level is filled before it is moved into the one around it: row into players, players into
  // reply.
  players.push_back(engine::json::Value(std::move(row)));
  engine::json::Object reply;
  reply.Set("leaderboardId", engine::json::Value(5));
  reply.Set("players", engine::json::Value(std::move(players)));
  ASSERT_TRUE(engine::json::FromValue(engine::json::Value(std::move(reply)), ranking));

  const LeaderboardRankingData read = QelTypeMapper::GetMapper<RankingDTO, LeaderboardRankingData>()->Map(ranking);
  ASSERT_EQ(read.Players.size(), 1u);
  const PlayerProfile& back = read.Players[0];
  EXPECT_EQ(back.region, sent.region);
  EXPECT_EQ(back.playerName, sent.playerName);
  EXPECT_EQ(back.playerLevel, sent.playerLevel);
  EXPECT_EQ(back.items, sent.items);
  EXPECT_EQ(back.upgrades(), sent.upgrades());
  EXPECT_EQ(back.PlayerID(), 77);
  // The profile read back now has id 77, rank 2 and score 1450, and writing it again must still
  // give the same text.
  EXPECT_EQ(ProfileText(back), text) << "the row's id, rank and score stay out of the text";
}

TEST(PlayerDTOMapperTest, TheLocalPlayersProfileGoesOutAsTheBackendReadsIt) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::GameObject::Create("Leaderboards")->AddComponent<Game::Scripts::Controllers::LeaderboardController>();
  run.BringUp();
  // The values are set after BringUp, and the profile must reflect them: hat 7 becomes the item of
  // type 0, uniform 3 type 1 and ball 12 type 2.
  PlayerData::SetCurrentHat(7);
  PlayerData::SetCurrentUniform(3);
  PlayerData::SetCurrentBall(12);
  PlayerData::SetLevel(23);
  // The name holds characters that have a meaning in a web address, and the mapper must write them
  // unchanged.
  PlayerData::SetPlayerName("Ada & Co=1%");
  PlayerData::SetPlayerRegion("PT");
  EXPECT_EQ(ProfileText(*PlayerData::Instance().PlayerProfile()),
            R"({"region":"PT","playerName":"Ada & Co=1%","playerLevel":23,)"
            R"("items":[{"type":0,"id":7},{"type":1,"id":3},{"type":2,"id":12}],)"
            R"("upg":{"s":0,"p":0,"a":0,"h":0,"i":0}})");
}

}  // namespace
