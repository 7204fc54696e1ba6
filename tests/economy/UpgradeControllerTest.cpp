/*
 * Runs the upgrade controller against a simulated offline game start and checks the offers it
 * builds, the levels it reports and what a buy does to coins, saved levels and the upgrade event.
 * Each offer is reduced to a plain comparable value, so whole lists can be matched in order. The
 * player's stats, the configuration flag and the controller are reached through static access, so
 * a test first seeds the saved store, then brings the game up, and changes coins or levels after
 * that. Buys are checked straight after the call, without stepping time, because their effects are
 * expected before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/UpgradeController.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::UpgradeController;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::GameUpgrades;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::UpgradeData;

/// An offer as the tests compare it.
struct Offer {
  std::string id;
  int level;
  int maxLevel;
  float price;
  bool operator==(const Offer&) const = default;
};

// Copies the four visible figures and leaves the upgrade method out, so a free and a paid offer
// with equal figures compare equal.
Offer Of(const UpgradeData& data) { return {data.UpgradeId(), data.Level(), data.MaxLevel(), data.Price()}; }

std::vector<Offer> Offers(const std::vector<UpgradeData>& data) {
  std::vector<Offer> offers;
  for (const UpgradeData& offer : data) offers.push_back(Of(offer));
  return offers;
}

// GoogleTest finds this through the namespace of Offer, so it must stay beside the type. A failed
// comparison then prints text such as "Speed 1/10 for 3000" instead of raw bytes.
void PrintTo(const Offer& offer, std::ostream* out) {
  *out << offer.id << " " << offer.level << "/" << offer.maxLevel << " for " << offer.price;
}

TEST(UpgradeControllerTest, WhileUpgradesAreOffEveryLevelReadsZeroWhateverIsSaved) {
  testing_support::PlayerDataRun run;
  run.store->SetInt("Level", 30);
  run.store->SetInt("SpeedUpgradeLevel", 2);
  run.store->SetInt("IncomeUpgradeLevel", 4);
  run.BringUp();
  // Called by hand to show that an explicit call does not initialise anything either while the
  // flag is off. The test does not set the flag, so it relies on the configuration starting with
  // upgrades off.
  UpgradeController::Initialize();
  EXPECT_FALSE(UpgradeController::Initialized());
  EXPECT_FALSE(UpgradeController::Enabled());
  EXPECT_EQ(UpgradeController::GetPlayerUpgrades(), GameUpgrades());
  EXPECT_EQ(PlayerData::IncomeUpgradeLevel(), 4) << "the saved levels are kept";
  // Enumerate works from the levels it is given, not from the saved ones: every offer carries 3,
  // although the saved speed is 2 and the saved income is 4.
  EXPECT_EQ(Offers(UpgradeController::Enumerate(GameUpgrades(3, 3, 3, 3, 3))),
            (std::vector<Offer>{{"Speed", 3, 0, 0},
                                {"ShootingPower", 3, 0, 0},
                                {"Agility", 3, 0, 0},
                                {"Strength", 3, 0, 0},
                                {"Income", 3, 0, 0}}))
      << "no price list: the highest level and every price are 0";
}

/// A player at the upgrade level requirement with the upgrades flag on, brought up offline (the hub's start-up
/// initialises the upgrades once the remote settings are there); settings seeds the cached remote settings.
class UpgradesOnTest : public ::testing::Test {
 protected:
  // The default level of 5 just meets the requirement, and 4 falls short of it. The ASSERT at the
  // end leaves this helper alone, not the calling test, so a failed start is reported while the
  // test body still runs.
  void BringUp(int level = 5, const char* settings = nullptr) {
    // Seeded first: the configuration's first use reads the cached settings of an offline device.
    run.store->SetInt("Level", level);
    if (settings != nullptr) run.store->SetString("settings", settings);
    GameConfig::Instance().UpgradesEnabled = true;
    run.BringUp();
    // Gives the start-up sequence simulated time to reach the upgrades before the assertion looks
    // at them.
    run.sim.StepSeconds(0.5);
    ASSERT_TRUE(UpgradeController::Initialized());
  }

  // Declared before run, so it is constructed first and destroyed last and is there for messages
  // logged while the run exists.
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // Shared by event handlers and completion callbacks, so one comparison checks both which of them
  // ran and in what order.
  std::vector<std::string> calls;
};

TEST_F(UpgradesOnTest, OffersFollowTheGivenLevelsAndTheBuiltInPriceListClampedAtItsEnd) {
  BringUp();
  EXPECT_TRUE(recorder.Contains(engine::LogType::Info, "UpgradeController initialized!"));
  // The level is the index into the price list. Level 9 reads the tenth and last entry, 300000,
  // and levels 10 and 12 are clamped to that same entry. The level itself is not clamped, which is
  // why Agility still shows 12 of 10.
  EXPECT_EQ(Offers(UpgradeController::Enumerate(GameUpgrades(0, 9, 12, 1, 10))),
            (std::vector<Offer>{{"Speed", 0, 10, 1000},
                                {"ShootingPower", 9, 10, 300000},
                                {"Agility", 12, 10, 300000},
                                {"Strength", 1, 10, 3000},
                                {"Income", 10, 10, 300000}}));
  EXPECT_EQ(Of(UpgradeController::GetShooting(GameUpgrades(0, 2, 0, 0, 0))), (Offer{"ShootingPower", 2, 10, 5000}));
}

TEST_F(UpgradesOnTest, APaidBuyWithCoinsEqualToThePriceSucceedsAndRaisesOnUpgradedBeforeTheCallback) {
  BringUp();
  PlayerData::SetShootingPowerUpgradeLevel(1);
  PlayerData::SetCurrencyAmount(3000.0f);
  std::vector<Offer> upgraded;
  auto token = UpgradeController::OnUpgraded().Subscribe([&](const UpgradeData& from, const UpgradeData& to) {
    calls.push_back("OnUpgraded");
    upgraded = {Of(from), Of(to)};
  });
  // Index 1 is ShootingPower, as the offers come in the fixed order Speed, ShootingPower, Agility,
  // Strength, Income. At level 1 it costs 3000, exactly the balance.
  const UpgradeData offer = UpgradeController::Enumerate(UpgradeController::GetPlayerUpgrades())[1];
  // Invokes the stored method directly and hands it the offer, where other tests go through Buy.
  offer.UpgradeMethod()(offer, [&](const UpgradeData& after, bool ok) {
    calls.push_back("completed " + std::to_string(ok));
    EXPECT_EQ(Of(after), (Offer{"ShootingPower", 2, 10, 5000})) << "level + 1 at the new level's price";
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"OnUpgraded", "completed 1"}));
  EXPECT_EQ(upgraded, (std::vector<Offer>{{"ShootingPower", 1, 10, 3000}, {"ShootingPower", 2, 10, 5000}}));
  EXPECT_EQ(PlayerData::CurrencyAmount(), 0.0f);
  EXPECT_EQ(PlayerData::ShootingPowerUpgradeLevel(), 2);
  EXPECT_EQ(UpgradeController::GetPlayerUpgrades(), GameUpgrades(0, 2, 0, 0, 0));
}

TEST_F(UpgradesOnTest, TooFewCoinsChangeNothingAndHandTheCallbackTheSameOffer) {
  BringUp();
  // One coin short of the 1000 that level 0 costs.
  PlayerData::SetCurrencyAmount(999.0f);
  auto token = UpgradeController::OnUpgraded().Subscribe(
      [&](const UpgradeData&, const UpgradeData&) { calls.push_back("OnUpgraded"); });
  const UpgradeData offer = UpgradeController::GetIncome(UpgradeController::GetPlayerUpgrades());
  offer.Buy([&](const UpgradeData& data, bool ok) {
    calls.push_back("completed " + std::to_string(ok));
    EXPECT_EQ(Of(data), Of(offer));
  });
  // A refused buy must also cope with having no callback. The single entry expected in calls
  // belongs to the first attempt.
  offer.Buy();
  EXPECT_EQ(calls, std::vector<std::string>{"completed 0"});
  EXPECT_EQ(PlayerData::CurrencyAmount(), 999.0f);
  EXPECT_EQ(PlayerData::IncomeUpgradeLevel(), 0);
}

TEST_F(UpgradesOnTest, BelowTheLevelRequirementTheLevelsReadZeroAlthoughTheStatsHoldMore) {
  // Written to the store before the start, so the level arrives as a saved one.
  run.store->SetInt("AgilityUpgradeLevel", 3);
  BringUp(4);
  EXPECT_TRUE(UpgradeController::Initialized());
  EXPECT_FALSE(UpgradeController::Enabled());
  EXPECT_EQ(UpgradeController::GetPlayerUpgrades(), GameUpgrades());
  // Raising the level takes effect without initialising again, since the requirement is checked
  // when the controller is asked. The saved Agility level of 3 then shows through.
  PlayerData::SetLevel(5);
  EXPECT_TRUE(UpgradeController::Enabled());
  EXPECT_EQ(UpgradeController::GetPlayerUpgrades(), GameUpgrades(0, 0, 3, 0, 0));
}

TEST_F(UpgradesOnTest, TheRemoteTuningAndPriceListAreReadAndAMissingMemberCostsNothing) {
  // Both settings are strings that hold JSON themselves, hence the escaped quotes, and they are
  // parsed separately from the outer object.
  BringUp(5,
          R"({"upgradesMetaData":"{\"speed\":{\"effect\":0.1,\"priceFactor\":2}}","upgradeBasePriceList":"[10,20]"})");
  // The price is the list entry times the upgrade's factor: Speed at level 1 gives 20 * 2 = 40.
  // The other upgrades have no factor in the settings, which counts as 0 and makes them cost
  // nothing. The highest level is the length of the list, here 2.
  EXPECT_EQ(Offers(UpgradeController::Enumerate(GameUpgrades(1, 1, 0, 0, 0))),
            (std::vector<Offer>{{"Speed", 1, 2, 40},
                                {"ShootingPower", 1, 2, 0},
                                {"Agility", 0, 2, 0},
                                {"Strength", 0, 2, 0},
                                {"Income", 0, 2, 0}}));
}

TEST_F(UpgradesOnTest, RemoteTextsThatAreNotJsonAreLoggedAndTheBuiltInOnesUsed) {
  // The outer object is valid JSON and just the two inner texts are broken, so each has to be
  // reported and replaced on its own.
  BringUp(5, R"({"upgradesMetaData":"{speed:","upgradeBasePriceList":"1000,3000"})");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "upgradesMetaData"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "upgradeBasePriceList"));
  EXPECT_EQ(UpgradeController::MaxUpgradeLevel(), 10);
  EXPECT_EQ(Of(UpgradeController::GetStrength(GameUpgrades(0, 0, 0, 1, 0))), (Offer{"Strength", 1, 10, 3000}));
  EXPECT_FLOAT_EQ(UpgradeController::MetaData().Income().Effect(), 0.2f);
}

}  // namespace

namespace {

TEST_F(UpgradesOnTest, FreeOffersShowThePaidFiguresAndTheirBuyRaisesTheLevelWithoutCoinsOrEvent) {
  BringUp();
  const GameUpgrades levels(1, 0, 2, 0, 9);
  EXPECT_EQ(Offers(UpgradeController::EnumerateFree(levels)), Offers(UpgradeController::Enumerate(levels)));
  const std::vector<UpgradeData> free{UpgradeController::GetFreeSpeed(levels), UpgradeController::GetFreeShooting(levels),
                                      UpgradeController::GetFreeAgility(levels),
                                      UpgradeController::GetFreeStrength(levels),
                                      UpgradeController::GetFreeIncome(levels)};
  // The single getters are listed in the order of EnumerateFree, as the comparison depends on
  // position.
  EXPECT_EQ(Offers(free), Offers(UpgradeController::EnumerateFree(levels)));

  PlayerData::SetAgilityUpgradeLevel(2);
  PlayerData::SetCurrencyAmount(10.0f);
  auto token = UpgradeController::OnUpgraded().Subscribe(
      [&](const UpgradeData&, const UpgradeData&) { calls.push_back("OnUpgraded"); });
  // Read after the setters above, so a save caused by them is not counted as part of the buy.
  const int flushes = run.store->FlushCount();
  const UpgradeData offer = UpgradeController::EnumerateFree(UpgradeController::GetPlayerUpgrades())[2];
  offer.Buy([&](const UpgradeData& after, bool ok) {
    calls.push_back("completed " + std::to_string(ok));
    EXPECT_EQ(Of(after), (Offer{"Agility", 3, 10, 10000}));
    EXPECT_EQ(Of(UpgradeController::GetFreeAgility(UpgradeController::GetPlayerUpgrades())), Of(after))
        << "the callback's offer is again a free one";
  });
  EXPECT_EQ(calls, std::vector<std::string>{"completed 1"}) << "no OnUpgraded for a free level";
  EXPECT_EQ(PlayerData::CurrencyAmount(), 10.0f) << "although the offer shows a price above the balance";
  EXPECT_EQ(PlayerData::AgilityUpgradeLevel(), 3);
  EXPECT_EQ(run.store->FlushCount(), flushes + 1);
  EXPECT_EQ(run.store->GetInt("AgilityUpgradeLevel"), 3) << "saved at once";
  // The same offer object still carries level 2, yet the level goes from 3 to 4: the raise starts
  // from the player's current level, not from the one in the offer.
  offer.Buy();
  EXPECT_EQ(PlayerData::AgilityUpgradeLevel(), 4) << "a callback is optional";
}

}  // namespace
