/*
 * Checks how TeamDataFactory puts together the teams of a match: random bots, opponents drawn from
 * a league ranking, a fixed custom opponent and the local player. The fixture brings up the game
 * and then creates the customization, name and leaderboard controllers that the factory draws on.
 * Draws are random, so the range tests repeat them and compare the set of results seen with the
 * set allowed. Player data and configuration are reached through static access, so each test sets
 * the values it depends on before asking for a team.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "flow/NameController.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/helpers/TeamDataFactory.h"
#include "engine/json/Record.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeaderboardController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::LeaderboardController;
using Game::Scripts::Controllers::NameController;
using Game::Scripts::Helpers::TeamDataFactory;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::Nationality;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerProfile;
using Game::Scripts::Models::UniformItemData;
using Qelvane::Plugins::QelLeaderboard::LeaderboardCollectionDTO;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingData;

// Only the id is filled in, which is all the tests compare.
template <class T>
std::shared_ptr<const T> Item(int id) {
  auto item = std::make_shared<T>();
  item->Id = id;
  return item;
}

std::shared_ptr<const CustomizationItemCollection> Catalogue(
    std::shared_ptr<const Game::Scripts::Models::CustomizationItemData> a,
    std::shared_ptr<const Game::Scripts::Models::CustomizationItemData> b) {
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Items = {std::move(a), std::move(b)};
  return collection;
}

class TeamDataFactoryTest : public ::testing::Test {
 protected:
  // The text is handed to the NameController, which lets a derived fixture supply its own bot
  // names.
  explicit TeamDataFactoryTest(std::string names = {}) {
    run.BringUp();
    // Once the game is up, so that the hub's first lineup draws none of these names.
    run.sim.StepSeconds(0.05);
    auto* customization = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    // The catalogue holds hats 1 and 4 and uniforms 0 and 2; ids used by the tests must be among
    // these for a lookup to find an item.
    customization->HatCollection = Catalogue(Item<HatItemData>(1), Item<HatItemData>(4));
    customization->UniformCollection = Catalogue(Item<UniformItemData>(0), Item<UniformItemData>(2));
    engine::GameObject::Create("Names")->AddComponent<NameController>(std::move(names));
    engine::GameObject::Create("Leagues")->AddComponent<LeaderboardController>();
  }

  // Declared before the run, so the recorder is still there while the game is torn down.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

class TeamDataFactoryNamesTest : public TeamDataFactoryTest {
 protected:
  // Each block is a country, a number of names and then the names: two for Thailand, one for
  // SaudiArabia. Mixed line endings and a blank line are there on purpose, since the parser must
  // take all of them.
  TeamDataFactoryNamesTest() : TeamDataFactoryTest("Thailand\r\n2\nsomchai\n\nanan\rSaudiArabia\n1\nfahad\n") {}
};

TEST(TeamDataFactoryWindowTest, TheWindowRunsFromSixPlacesAboveToFiveBelowWithinTheRanking) {
  // The window is half open, from index - 6 to index + 6, cut to the ranking: index 10 of 30 gives
  // 4 to 16. Index -1 gives -7 to 5, cut to 0 to 5, and index 40 starts no later than 29, so a
  // filled ranking still offers one place. An empty ranking gives an empty window.
  const struct {
    int index;
    int count;
    std::pair<int, int> window;
  } cases[] = {
      {10, 30, {4, 16}},  {0, 30, {0, 6}}, {28, 30, {22, 30}}, {-1, 30, {0, 5}},
      {40, 30, {29, 30}}, {3, 6, {0, 6}},  {0, 0, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TeamDataFactory::LeagueWindow(c.index, c.count), c.window) << c.index << " of " << c.count;
}

TEST(TeamDataFactoryWindowTest, CountryCodesFollowTheFlagTable) {
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::Brazil), "BR");
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::Germany), "DE");
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::SaudiArabia), "AE");
  // The result is not always a two-letter code: some nationalities yield the text NaN, and the bot
  // name test below expects that same text as the flag.
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::SouthKorea), "NaN");
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::Thailand), "NaN");
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::UnitedKingdom), "GB");
  EXPECT_EQ(TeamDataFactory::CountryCode(Nationality::UnitedStates), "US");
}

TEST_F(TeamDataFactoryTest, BotLevelsRunFromThreeBelowToTwoAboveThePlayerAndNeverBelowOne) {
  // Level 5 spans 5 - 3 = 2 to 5 + 2 = 7. Level 1 would span -2 to 3, and the floor of one leaves
  // 1 to 3.
  const std::map<int, std::set<int>> expected = {{5, {2, 3, 4, 5, 6, 7}}, {1, {1, 2, 3}}};
  for (const auto& [playerLevel, levels] : expected) {
    PlayerData::SetLevel(playerLevel);
    std::set<int> seen;
    // With at most six possible levels, 400 draws make it practically certain that each one turns
    // up.
    for (int i = 0; i < 400; ++i) seen.insert(TeamDataFactory::GetRandomTeamData().Level);
    EXPECT_EQ(seen, levels) << "player level " << playerLevel;
  }
}

TEST_F(TeamDataFactoryTest, WithoutALeagueRankingTheLeagueOpponentIsARandomBot) {
  const auto team = TeamDataFactory::GetRandomTeamFromLeagueRankingInRange();
  EXPECT_FALSE(team.IsLeaderboardPlayer);
  EXPECT_EQ(team.PlayerId, 0);
  EXPECT_EQ(team.Rank, 0);
  EXPECT_NE(team.HatData, nullptr);
  EXPECT_NE(team.UniformData, nullptr);
}

// A League board holding a ranking of count players, the local player (backend id 0 before any handshake) at
// playerIndex.
void RankLeague(int count, int playerIndex) {
  auto collection = engine::json::FromJson<LeaderboardCollectionDTO>(
      R"({"leaderboards":[{"id":12,"mode":2,"expiresOn":1799999999000}]})");
  // A fatal assertion in a helper leaves only the helper; the calling test would carry on without
  // a ranking.
  ASSERT_TRUE(collection);
  auto* leagues = LeaderboardController::Instance();
  leagues->SetLeaderboardCollection(collection.value->Leaderboards());
  LeaderboardRankingData ranking;
  // The id has to match the board in the JSON above, and mode 2 is how that board is looked up
  // again below.
  ranking.Id = 12;
  for (int i = 0; i < count; ++i) {
    // Everything follows from the index: entry i is named RIVAL plus i, has level 10 + i and,
    // unless it is the local player, id 100 + i at rank i + 1. The pairs dress it in hat 4 and
    // uniform 2.
    PlayerProfile profile("DE", "RIVAL" + std::to_string(i), 10 + i, {{0, 4}, {1, 2}}, GameUpgrades(1, 2, 3, 4, 5));
    profile.SetData(i == playerIndex ? 0 : 100 + i, static_cast<uint32_t>(i + 1), 0);
    ranking.Players.push_back(profile);
  }
  leagues->GetLeaderboardByMode(2)->UpdateRanking(ranking);
}

TEST_F(TeamDataFactoryTest, TheLeagueOpponentIsAPlayerOfTheWindowAroundThePlayerDressedAsItsProfile) {
  RankLeague(20, 0);
  // Id 102 belongs to index 2, which is rank 3. The window for index 0 covers ranks 1 to 6;
  // without the player at rank 1 and this last opponent, ranks 2, 4, 5 and 6 remain.
  PlayerData::SetLastMatchedPlayerId(102);
  std::set<int> ranks;
  for (int i = 0; i < 200; ++i) {
    const auto team = TeamDataFactory::GetRandomTeamFromLeagueRankingInRange();
    ASSERT_TRUE(team.IsLeaderboardPlayer);
    ranks.insert(team.Rank);
    // Id, name and level are worked back from the rank, which shows that all fields come from the
    // same ranking entry.
    EXPECT_EQ(team.PlayerId, 100 + team.Rank - 1);
    EXPECT_EQ(team.Name, "RIVAL" + std::to_string(team.Rank - 1));
    EXPECT_EQ(team.Level, 10 + team.Rank - 1);
    EXPECT_EQ(team.Nationality, "DE");
    ASSERT_NE(team.HatData, nullptr);
    EXPECT_EQ(team.HatData->Id, 4);
    EXPECT_EQ(team.UniformData->Id, 2);
    EXPECT_EQ(team.TeamUpgrades.IncomeLevel(), 5);
    EXPECT_EQ(team.EquippedSet, Game::Scripts::Models::CustomizationsSet{}) << "a league opponent carries no set";
  }
  EXPECT_EQ(ranks, (std::set<int>{2, 4, 5, 6})) << "places 2 to 6 but the last opponent";
  const auto player = TeamDataFactory::GetPlayerTeamData();
  EXPECT_EQ(player.Rank, 1);
}

TEST_F(TeamDataFactoryTest, ALeagueOfFivePlayersGivesARandomBot) {
  // The five include the local player, leaving four rivals, and the factory still falls back to a
  // bot.
  RankLeague(5, 0);
  EXPECT_FALSE(TeamDataFactory::GetRandomTeamFromLeagueRankingInRange().IsLeaderboardPlayer);
}

TEST_F(TeamDataFactoryTest, TheCustomLineupFixesTheOpponent) {
  auto& config = GameConfig::Instance();
  config.UseCustomLineup = true;
  config.HatId = 4;
  config.UniformId = 2;
  const auto team = TeamDataFactory::GetRandomTeamData();
  // The configuration is shared by all tests, so the switch goes off right after the draw, before
  // an assertion can end the test early.
  config.UseCustomLineup = false;
  EXPECT_EQ(team.Name, config.OpponentName);
  EXPECT_EQ(team.Nationality, config.CountryCode);
  ASSERT_NE(team.HatData, nullptr);
  EXPECT_EQ(team.HatData->Id, 4);
  ASSERT_NE(team.UniformData, nullptr);
  EXPECT_EQ(team.UniformData->Id, 2);
}

TEST_F(TeamDataFactoryTest, ThePlayerRecordWearsTheEquippedItemsAndOwnsItsHat) {
  PlayerData::SetPlayerName("KEEPER");
  PlayerData::SetLevel(7);
  // The hat is equipped without having been unlocked, so building the player's team has to unlock
  // it. The list stays at hat 4 alone, so the uniform raises no such event.
  PlayerData::SetCurrentHat(4);
  PlayerData::SetCurrentUniform(2);
  std::vector<int> unlocked;
  engine::Subscription hook = CustomizationController::Instance()->ItemUnlocked().Subscribe(
      [&](const Game::Scripts::Models::CustomizationItemData& item) { unlocked.push_back(item.Id); });
  const auto team = TeamDataFactory::GetPlayerTeamData();
  EXPECT_EQ(unlocked, std::vector<int>{4}) << "the first lineup's hat is unlocked through the controller";
  TeamDataFactory::GetPlayerTeamData();
  EXPECT_EQ(unlocked, std::vector<int>{4}) << "an owned hat is not unlocked again";
  EXPECT_EQ(team.Name, "KEEPER");
  EXPECT_EQ(team.Level, 7);
  EXPECT_EQ(team.Nationality, PlayerData::PlayerRegion());
  ASSERT_NE(team.HatData, nullptr);
  EXPECT_EQ(team.HatData->Id, 4);
  EXPECT_EQ(team.UniformData->Id, 2);
  EXPECT_TRUE(PlayerData::UnlockedHats().Contains(4));
  EXPECT_FALSE(team.IsLeaderboardPlayer);
}

TEST_F(TeamDataFactoryNamesTest, BotsGetEveryNameOnceInUpperCaseWithItsFlagThenTheNamesComeRoundAgain) {
  std::map<std::string, std::string> flags;
  std::string last;
  for (int i = 0; i < 3; ++i) {
    // Three draws fill a map keyed by name, and it can only equal the three expected entries if no
    // name was repeated.
    const auto team = TeamDataFactory::GetRandomTeamData();
    flags[team.Name] = team.Nationality;
    last = team.Name;
  }
  const std::map<std::string, std::string> expected = {{"SOMCHAI", "NaN"}, {"ANAN", "NaN"}, {"FAHAD", "AE"}};
  EXPECT_EQ(flags, expected);
  // The fourth draw starts the names over. Any of them may come except the one just used, so that
  // two bots in a row never share a name.
  const auto again = TeamDataFactory::GetRandomTeamData();
  // This has to be fatal, because the lookup of an unknown name below would throw.
  ASSERT_TRUE(expected.contains(again.Name)) << again.Name;
  EXPECT_NE(again.Name, last) << "never the name of the lineup's other bot";
  EXPECT_EQ(again.Nationality, expected.at(again.Name));
}

}  // namespace
