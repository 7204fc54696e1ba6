/*
 * Checks the profile built from the local player's data, both as an object and as JSON text. The
 * fixture puts a LeaderboardController in the scene, loads the data and equips known items, and
 * the tests then read PlayerProfile from the PlayerData instance. A profile read back from text is
 * checked as well, along with the id, rank and score that are set on it separately. The final test
 * leaves the controller out to see where the region then comes from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "engine/core/GameObject.h"
#include "engine/json/Record.h"
#include "leagues/LeaderboardController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PlayerProfile;

class PlayerProfileTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so run is ready. The controller is added
  // before BringUp and the profile reads, which log an error when none is in the scene.
  PlayerProfileTest() {
    engine::GameObject::Create("Leaderboards")->AddComponent<Game::Scripts::Controllers::LeaderboardController>();
    run.BringUp();
    // Hat, uniform and ball appear in the profile as item types 0, 1 and 2, in that order; the
    // distinct ids would reveal a swap.
    PlayerData::SetCurrentHat(7);
    PlayerData::SetCurrentUniform(3);
    PlayerData::SetCurrentBall(12);
    PlayerData::SetLevel(23);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST_F(PlayerProfileTest, TheLocalProfileTextEscapesQuotesAndControlCharactersAndKeepsOtherLettersAsUtf8) {
  PlayerData::SetPlayerName("Zoë \"Ace\"\t\x01\n Çağrı");
  EXPECT_EQ(engine::json::ToJson(*PlayerData::Instance().PlayerProfile()),
            "{\"region\":\"NaN\",\"playerName\":\"Zoë \\\"Ace\\\"\\t\\u0001\\n Çağrı\",\"playerLevel\":23,"
            "\"items\":[{\"type\":0,\"id\":7},{\"type\":1,\"id\":3},{\"type\":2,\"id\":12}],"
            "\"upg\":{\"s\":0,\"p\":0,\"a\":0,\"h\":0,\"i\":0}}");
}

TEST_F(PlayerProfileTest, EveryReadBuildsANewProfileOfTheLocalPlayer) {
  PlayerData::SetPlayerName("ADA");
  PlayerData::SetPlayerRegion("PT");
  PlayerData::SetSpeedUpgradeLevel(4);  // upgrades are off: the profile carries none
  std::shared_ptr<PlayerProfile> first = PlayerData::Instance().PlayerProfile();
  std::shared_ptr<PlayerProfile> second = PlayerData::Instance().PlayerProfile();
  ASSERT_TRUE(first && second);
  // Compares the pointers, and the next line the contents: two objects with the same text.
  EXPECT_NE(first, second);
  EXPECT_EQ(engine::json::ToJson(*first), engine::json::ToJson(*second));
  EXPECT_EQ(first->region, "PT") << "no regional board is held";
  EXPECT_EQ(first->playerName, "ADA");
  EXPECT_EQ(first->playerLevel, 23);
  EXPECT_EQ(first->items, (std::vector<PlayerProfile::Item>{{0, 7}, {1, 3}, {2, 12}}));
  EXPECT_EQ(first->upgrades(), GameUpgrades());
  EXPECT_EQ(first->PlayerID(), 0);
  EXPECT_EQ(first->Rank(), 0u);
  EXPECT_EQ(first->Score(), 0u);
  EXPECT_FALSE(recorder.Contains(LogType::Error, "needed in the scene"));
}

TEST_F(PlayerProfileTest, AProfileTextReadsBackWithoutIdRankAndScoreUntilTheRowSetsThem) {
  // The text holds a playerId of 77 on purpose; it is ignored on reading, so the id is 0 until
  // SetData supplies it.
  auto read = engine::json::FromJson<PlayerProfile>(
      R"({"region":"KR","playerName":"Min","playerLevel":40,"items":[{"type":1,"id":9}],)"
      R"("upg":{"s":1,"p":2,"a":3,"h":4,"i":5},"playerId":77})");
  ASSERT_TRUE(read) << read.error;
  PlayerProfile& profile = *read.value;
  EXPECT_EQ(profile.region, "KR");
  EXPECT_EQ(profile.playerName, "Min");
  EXPECT_EQ(profile.playerLevel, 40);
  EXPECT_EQ(profile.items, (std::vector<PlayerProfile::Item>{{1, 9}}));
  // The letters s, p, a, h and i map to the five constructor arguments in this order; five
  // different values expose a mix-up.
  EXPECT_EQ(profile.upgrades(), GameUpgrades(1, 2, 3, 4, 5));
  EXPECT_EQ(profile.PlayerID(), 0) << "the id travels beside the text, not in it";
  profile.SetData(77, 2, 1450);
  EXPECT_EQ(profile.PlayerID(), 77);
  EXPECT_EQ(profile.Rank(), 2u);
  EXPECT_EQ(profile.Score(), 1450u);
  // Replaces the score alone, after SetData has filled in id, rank and score together.
  profile.SetScore(1500);
  EXPECT_EQ(profile.Score(), 1500u);
}

// Stands outside the fixture because that one adds the controller whose absence is tested here.
// The profile is still built, with an error in the log.
TEST(PlayerProfileWithoutLeaguesTest, WithoutALeagueClientInTheSceneTheRegionIsTheSavedOne) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  run.BringUp();
  PlayerData::SetPlayerRegion("BR");
  EXPECT_EQ(PlayerData::Instance().PlayerProfile()->region, "BR");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "LeaderboardController is needed in the scene"));
}

}  // namespace
