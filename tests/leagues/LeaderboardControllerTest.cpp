/*
 * Runs the league controller against a loopback backend and checks rewards, the level gate, the
 * rows it builds and the scores it sends. The fixture brings the game up with online reachability;
 * tests that need boards then call Online, which initializes QelGm, hands the backend's boards to
 * the controller and waits for the requests that follow. Scores take a similar path: an event goes
 * to the controller, Settle lets the exchange finish, and the requests recorded by the backend are
 * compared.
 */
#include "leagues/LeaderboardController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"
#include "flow/MatchStatistics.h"
#include "framework/utility/QelJsonUtility.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeagueEntryData.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::LeaderboardController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::LeagueEntryData;
using Game::Scripts::Models::MatchStatistics;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PlayerProfile;
using Qelvane::Models::QelPlayerData;
using Qelvane::Plugins::QelGameMaster::QelGm;
using namespace Qelvane::Plugins::QelLeaderboard;
using testing_support::LoopbackBackend;

// This is 2^53 + 1, the first whole number a double cannot hold, so an id that passed through
// floating point would no longer match.
constexpr int64_t kPlayer = 9007199254740993;

class LeaderboardControllerTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the backend and the HTTP client already
  // exist when the controller is added and the game is brought up.
  LeaderboardControllerTest() {
    engine::Device::Install(engine::DesktopDeviceServices({}, engine::ReachabilityMode::Online));
    leagues = engine::GameObject::Create("Leagues")->AddComponent<LeaderboardController>();
    run.BringUp();
    run.sim.StepFrames(3);
  }

  // The boards go in only after QelGm reports that it is initialized. A failing ASSERT leaves just
  // this function, not the calling test.
  void Online() {
    QelGm::Initialize();
    ASSERT_TRUE(run.sim.StepUntil([] { return QelGm::IsInitialized(); }, std::chrono::seconds(5)));
    auto collection = engine::json::FromJson<LeaderboardCollectionDTO>(
        Qelvane::Plugins::Utility::QelJsonUtility::WrapAsObject("leaderboards", backend.LeaderboardsText()));
    ASSERT_TRUE(collection);
    leagues->SetLeaderboardCollection(collection.value->Leaderboards());
    Settle();
  }

  // The frames before the wait give requests a chance to start, without which the wait could end
  // at once; those after it let the replies be handled.
  void Settle() {
    run.sim.StepFrames(3);
    ASSERT_TRUE(run.sim.StepUntil([&] { return !client.HasRequestsInFlight(); }, std::chrono::seconds(5)));
    run.sim.StepFrames(3);
  }

  static std::shared_ptr<Leaderboard> Pool(int rewarded, int soft) {
    auto board = std::make_shared<Leaderboard>();
    LeaderboardData data;
    data.RewardedPlayerCount = rewarded;
    data.TotalReward = TotalReward(soft);
    data.ExpiresOn = QelGm::ServerTimeNow().AddDays(7);
    board->UpdateLeaderboard(data);
    return board;
  }

  testing_support::PlayerDataRun run;
  LoopbackBackend backend;
  engine::HttpClient client{run.sim.engine, engine::HttpClientDesc{backend.BaseUrl()}};
  LeaderboardController* leagues = nullptr;
};

TEST_F(LeaderboardControllerTest, RankRewardsFollowTheRewardTable) {
  const std::shared_ptr<Leaderboard> ten = Pool(10, 1000);
  // The pool of 1000 is divided over ten ranks and the shares add up to exactly 1000; rank 11 lies
  // past the rewarded players and gets 0.
  const std::vector<uint32_t> expected{190, 140, 120, 100, 90, 80, 80, 70, 70, 60, 0};
  uint32_t total = 0;
  for (int rank = 1; rank <= 11; ++rank) {
    EXPECT_EQ(leagues->GetReward(*ten, rank), expected[rank - 1]) << "rank " << rank;
    total += leagues->GetReward(*ten, rank);
  }
  EXPECT_EQ(total, 1000u);
  EXPECT_EQ(leagues->GetReward(*Pool(1, 500), 1), 500u);
  for (int rank : {0, 1, 2}) EXPECT_EQ(leagues->GetReward(*Pool(0, 500), rank), 0u) << "nobody is rewarded";
}

TEST_F(LeaderboardControllerTest, LeaguesNeedTheRemoteSwitchAndTheLevelRequirement) {
  EXPECT_TRUE(LeaderboardController::LeaderboardEnabled());
  // One level above the player's closes the gate, and raising the player by that one level opens
  // it again: the requirement is inclusive.
  GameConfig::Instance().LeaderboardLevelRequirement = PlayerData::Level() + 1;
  EXPECT_FALSE(LeaderboardController::LevelRequirementMet());
  EXPECT_FALSE(LeaderboardController::LeaderboardEnabled());
  PlayerData::SetLevel(PlayerData::Level() + 1);
  EXPECT_TRUE(LeaderboardController::LeaderboardEnabled());
  // GameConfig is a shared instance, so the raised requirement could otherwise carry over to later
  // tests.
  GameConfig::Instance().LeaderboardLevelRequirement = 1;
}

TEST_F(LeaderboardControllerTest, RowsCarryTheLaterItemOfEachKindAndThePlayersOwnRowItsLocalData) {
  Online();
  auto flags = std::make_shared<Game::Scripts::Models::CountryFlagsContainer>();
  flags->Flags["DE"] = engine::ui::Sprite{};
  leagues->CountryFlags = flags;
  // Items are pairs of kind and id: kind 0 comes with 4 and then 5, and the row keeps 5 as its
  // hat; kind 1 supplies uniform 2.
  PlayerProfile bot("DE", "Bot", 7, {{0, 4}, {1, 2}, {2, 9}, {0, 5}}, Game::Scripts::Models::GameUpgrades(1, 2, 3, 4, 5));
  bot.SetData(1, 2, 30);
  const auto row = std::dynamic_pointer_cast<LeagueEntryData>(
      leagues->GetLeaderboardEntryParam(*leagues->GetLeaderboardByMode(2), bot));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->HatId, 5) << "the later hat";
  EXPECT_EQ(row->UniformId, 2);
  EXPECT_EQ(std::tuple(row->SpeedLevel, row->ShootingLevel, row->AgilityLevel, row->StrengthLevel, row->IncomeLevel),
            std::tuple(1, 2, 3, 4, 5));
  EXPECT_EQ(row->PlayerName, "Bot");
  EXPECT_EQ(row->PlayerLevel, 7);
  EXPECT_EQ(row->PlayerRank, 2u);
  EXPECT_EQ(row->RankReward, 140.0f) << "rank 2 of 1000 coins over 10 ranks";

  PlayerData::SetPlayerName("Local name");
  PlayerData::SetCurrentHat(8);
  const std::vector<LeaderboardParams> params = leagues->GetLeaderboardPanelParams({12});
  ASSERT_TRUE(params[0].Ready);
  const auto* own = dynamic_cast<const LeagueEntryData*>(params[0].LeaderboardEntryData[params[0].PlayerIndex].get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->PlayerName, "Local name") << "the server's copy is older";
  EXPECT_EQ(own->HatId, 8);
  EXPECT_EQ(own->PlayerLevel, PlayerData::Level());
}

TEST_F(LeaderboardControllerTest, AWonMatchAndAMultipliedRewardAddTheirLeagueScoreToEveryBoard) {
  Online();
  leagues->Initialize();
  MatchStatistics won;
  won.LeagueScore = 3;
  leagues->OnCelebrationEnd(won);
  EXPECT_EQ(leagues->GetLeaderboardByMode(2)->State(), LeaderboardState::Pending);
  Settle();
  // The call carries no league score, so the controller works from the 3 of the match celebrated
  // before.
  leagues->OnRewardMultiplied(150.0f, 3);
  Settle();
  MatchStatistics lost;
  leagues->OnCelebrationEnd(lost);
  Settle();
  const auto increases = backend.RequestsTo(LoopbackBackend::kIncreaseScorePath);
  ASSERT_EQ(increases.size(), 2u) << "a score of 0 sends nothing";
  EXPECT_EQ(increases[0].fields.back().second, "3");
  EXPECT_EQ(increases[1].fields.back().second, "6") << "3 * (3 - 1)";
  // One request names all three boards, so two scoring events make two requests rather than six.
  EXPECT_EQ(increases[1].fields[2].second, "14,13,12");
  // 3 from the match and 6 from the multiplier make 9.
  EXPECT_EQ(backend.LeagueScore(kPlayer, 12), 9);
  EXPECT_EQ(leagues->GetLeaderboardByMode(2)->State(), LeaderboardState::Updated);
}

}  // namespace
