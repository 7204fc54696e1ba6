#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/base/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using engine::DateTime;
using engine::DateTimeKind;

DateTime Utc(int day, int hour, int minute = 0, int second = 0) {
  return DateTime(2026, 3, day, hour, minute, second, 0, DateTimeKind::Utc);
}

/// A launch at a given UTC time over a save whose timed-reward stats are seeded, with the shop in the scene.
struct Launch {
  explicit Launch(DateTime now) : run(now.Ticks()) {}

  void Start() {
    engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    run.BringUp();
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(PremiumShopController::IsInitialized);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
};

TEST(PremiumShopDailyCountTest, AFirstStartSetsTheResetADayLaterAndTheRewardIsReady) {
  Launch first(Utc(1, 10, 15, 30));
  first.Start();
  // The start-up runs a few frames after launch, so the reset is a day after that, within a second.
  EXPECT_NEAR((PlayerData::DailyAdRewardCountRefreshDate() - Utc(2, 10, 15, 30)).TotalSeconds(), 0.0, 1.0);
  EXPECT_EQ(PlayerData::RewardAdClaimCount(), 0);
  EXPECT_TRUE(PremiumShopController::IsRewardActive()) << "never claimed: the reward is ready at once";
}

/// A later start over a save whose reset is due on day 2 at 10:15:30 with four video claims made.
struct LaterStart {
  DateTime now;
  int countAfter;
  DateTime resetAfter;
};

void PrintTo(const LaterStart& start, std::ostream* out) { *out << "start at ticks " << start.now.Ticks(); }

class PremiumShopLaterStartTest : public ::testing::TestWithParam<LaterStart> {};

TEST_P(PremiumShopLaterStartTest, TheCountResetsOnlyOnceItsTimePassedAndTheResetKeepsItsTimeOfDay) {
  Launch next(GetParam().now);
  next.run.store->SetLong("DailyAdRewardCountRefreshTime", Utc(2, 10, 15, 30).Ticks());
  next.run.store->SetInt("DailyAdRewardClaimCount", 4);
  next.Start();
  EXPECT_EQ(PlayerData::RewardAdClaimCount(), GetParam().countAfter);
  EXPECT_EQ(PlayerData::DailyAdRewardCountRefreshDate().Ticks(), GetParam().resetAfter.Ticks());
}

INSTANTIATE_TEST_SUITE_P(Starts, PremiumShopLaterStartTest,
                         ::testing::Values(
                             // two days on, before the time of day: the next day at that time
                             LaterStart{Utc(3, 9, 0), 0, Utc(4, 10, 15, 30)},
                             LaterStart{Utc(2, 10, 15, 31), 0, Utc(3, 10, 15, 30)},
                             LaterStart{Utc(2, 9, 0), 4, Utc(2, 10, 15, 30)}));

TEST(PremiumShopReadyRuleTest, TheRewardTurnsReadyOnlyOnceTheEndDatePassedAndSomeoneListens) {
  Launch launch(Utc(5, 12, 0));
  launch.run.store->SetLong("PremiumShopRewardedTimerEndDate", Utc(5, 12, 10).Ticks());
  launch.Start();
  EXPECT_FALSE(PremiumShopController::IsRewardActive()) << "cooling down for ten more minutes";

  launch.run.sim.StepSeconds(11 * 60.0);
  EXPECT_FALSE(PremiumShopController::IsRewardActive()) << "nobody listens, so the flag waits";

  std::vector<bool> heard;
  engine::Subscription listener =
      PremiumShopController::RewardActiveStatusChanged().Subscribe([&](bool active) { heard.push_back(active); });
  launch.run.sim.StepSeconds(0.1);
  EXPECT_TRUE(PremiumShopController::IsRewardActive());
  EXPECT_EQ(heard, std::vector<bool>{true}) << "raised once, not every frame";

  // A claim moves the end date on: the reward cools down again at once.
  PlayerData::SetRewardCooldownEndDate(engine::Time::UtcNow().AddMinutes(120));
  EXPECT_FALSE(PremiumShopController::IsRewardActive());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
