/*
 * Checks how a lootbox is chosen and handed to its popup, and what taking its loot does. A random
 * draw turns the level into a tier, the table lists what is still viable in that tier or in one it
 * falls back to, and Pick takes one of these at random. The result travels in a
 * LootboxPopupParams, which RequestCatcher keeps in place of the real popup so that the tests can
 * look at it. What the player owns decides what is viable, so the tests set up PlayerData before
 * they ask for loot.
 */
#include "economy/LootboxController.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "economy/LootData.h"
#include "economy/LootboxPopupParams.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/device/FixedReachability.h"
#include "engine/tween/TweenManager.h"
#include "flow/GameController.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupView.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/LevelBarElement.h"

namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::LootboxController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::LevelRangeTiers;
using Game::Scripts::Models::LootData;
using Game::Scripts::Models::Lootable;
using Game::Scripts::Models::LootableBall;
using Game::Scripts::Models::LootableCoin;
using Game::Scripts::Models::LootableHat;
using Game::Scripts::Models::LootableUniform;
using Game::Scripts::Models::LootboxPopupParams;
using Game::Scripts::Models::LootGrade;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::TierEntry;
using Game::Scripts::Models::UniformItemData;
using LootList = std::vector<std::shared_ptr<const Lootable>>;

// Sets only the id and the name; the other fields keep their defaults, so these items suit tests
// of ownership and messages but not of prices or levels.
template <class T>
std::shared_ptr<const T> Item(int id, const char* name) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->Name = name;
  return item;
}

/// A popup that only keeps the lootbox requests it is opened with.
class RequestCatcher final : public nav::Models::PopupView {
 public:
  void Open(const std::shared_ptr<nav::Models::PopupParams>& params) override {
    PopupView::Open(params);
    IsSuccess = false;
    // Parameters of another type are kept as a null entry, so an unexpected request still shows up
    // in the count.
    requests.push_back(std::dynamic_pointer_cast<LootboxPopupParams>(params));
  }
  std::vector<std::shared_ptr<LootboxPopupParams>> requests;
};

/// The tier draw alone: ranges 1 to 5 with thresholds authored out of order, and 5 to 9 overlapping it at 5.
TEST(LootDataTest, TheTierIsTheFirstThresholdAboveTheDrawInTheFirstRangeHoldingTheLevel) {
  LootData data;
  data._levelRangeTiers = {LevelRangeTiers{1, 5, {{1.0f, 3}, {0.6f, 1}, {0.9f, 2}}},
                           LevelRangeTiers{5, 9, {{1.0f, 0}}}, LevelRangeTiers{10, 10, {{0.5f, 4}}}};
  struct Case {
    int level;
    float v;
    int tier;
  };
  // A threshold has to lie strictly above the draw: 0.59 is below 0.6 and gives tier 1, while 0.6
  // itself moves on to 0.9 and tier 2. When no threshold is above the draw the last one counts, as
  // 1.0 gives tier 3 and level 10 with 0.7 gives tier 4. Level 5 lies in two ranges and takes the
  // first, so 0.95 gives 3 and not 0. Levels 0 and 11 lie in none and give -1.
  for (const Case& c : {Case{1, 0.0f, 1}, Case{1, 0.59f, 1}, Case{1, 0.6f, 2}, Case{3, 0.89f, 2}, Case{3, 0.9f, 3},
                        Case{1, 1.0f, 3}, Case{5, 0.95f, 3}, Case{9, 0.3f, 0}, Case{10, 0.7f, 4}, Case{11, 0.5f, -1},
                        Case{0, 0.5f, -1}})
    EXPECT_EQ(data.GetTier(c.level, c.v), c.tier) << "level " << c.level << ", v " << c.v;
  // Sorted by threshold, 0.6, 0.9 and 1.0, which yields the tiers 1, 2 and 3. The sorting happens
  // on a copy, as the check of the authored table below confirms.
  const std::vector<TierEntry> sorted = data.GetTiers(2);
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].Tier, 1);
  EXPECT_EQ(sorted[2].Tier, 3);
  EXPECT_EQ(data._levelRangeTiers[0].Tiers[0].Tier, 3) << "the table keeps its authored order";
}

/// A run over an in-memory save with the authored screens, where the lootbox popup only catches its requests, and
/// the scene's lootbox controller on a small table: tier 0 a hat, tier 1 another hat, tier 2 a jersey and a ball.
class LootboxControllerTest : public ::testing::Test {
 protected:
  LootboxControllerTest() {
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    engine::GameObject* catcher = engine::GameObject::Create("LootBoxPopup", &managers.Popups->GetGameObject());
    catcher->SetActive(false);
    popup = catcher->AddComponent<RequestCatcher>();
    // The popup manager finds popups by name, so the catcher has to take over the entry of the
    // authored popup. A plain insert would leave an existing entry as it was and the real popup
    // would open.
    managers.Popups->Variations[nav::ContentManagerBase::kDefaultVariation].insert_or_assign("LootBoxPopup", popup);
    run.sim.StepSeconds(0.1);

    auto data = std::make_shared<LootData>();
    data->_lootablesDictionary[0].Lootables = {hatA};
    data->_lootablesDictionary[1].Lootables = {hatB};
    data->_lootablesDictionary[2].Lootables = {jersey, ball};
    // The same object that the controller gets, kept as const, so the tests query exactly the
    // table that the boxes are drawn from.
    table = data;
    controller = engine::GameObject::Create("LootboxController")->AddComponent<LootboxController>();
    controller->SetLootData(data);
  }

  /// The lootbox requests that opened so far.
  const std::vector<std::shared_ptr<LootboxPopupParams>>& Requests() {
    // A popup does not count as opened until simulated time has passed, so asking for the requests
    // also moves the clock on by 0.2 seconds.
    run.sim.StepSeconds(0.2);
    return popup->requests;
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  RequestCatcher* popup = nullptr;
  LootboxController* controller = nullptr;
  std::shared_ptr<const LootData> table;
  // These are built by their initializers before the constructor body runs, which puts them into
  // the table. Tests compare loot by pointer, so the table and the expectations must share these
  // very objects.
  std::shared_ptr<const Lootable> hatA = std::make_shared<LootableHat>(LootGrade::Common, Item<HatItemData>(11, "A"));
  std::shared_ptr<const Lootable> hatB = std::make_shared<LootableHat>(LootGrade::Rare, Item<HatItemData>(12, "B"));
  std::shared_ptr<const Lootable> jersey =
      std::make_shared<LootableUniform>(LootGrade::Rare, Item<UniformItemData>(13, "C"));
  std::shared_ptr<const Lootable> ball = std::make_shared<LootableBall>(LootGrade::SuperRare, Item<BallItemData>(14, "D"));
};

TEST_F(LootboxControllerTest, ATierWithNothingViableFallsToTheNextLowerTierAndBelowTierZeroToTheTop) {
  struct Case {
    const char* what;
    std::vector<int> ownedHats;
    bool jerseyAndBallOwned;
    int tier;
    LootList expected;
  };
  // The search steps down one tier at a time and goes on from the top after tier 0, until it has
  // tried them all. With hat 11, the jersey and the ball owned, a start at 0 finds nothing, goes
  // to 2, finds nothing again and ends at 1 with hat B. Both -1 and 7 lie outside the table and
  // start from the top tier, 2.
  const std::vector<Case> cases = {
      {"nothing owned", {}, false, 2, {jersey, ball}},
      {"the tier's items owned", {}, true, 2, {hatB}},
      {"tier 0 owned goes to the top", {11}, false, 0, {jersey, ball}},
      {"from the top on down", {11}, true, 0, {hatB}},
      {"no level range", {}, false, -1, {jersey, ball}},
      {"above the top tier", {}, true, 7, {hatB}},
      {"everything owned", {11, 12}, true, 2, {}},
  };
  for (const Case& c : cases) {
    // Ownership carries over from one case to the next, so it is wiped each time and then built up
    // from the case alone.
    PlayerData::UnlockedHats().Clear();
    PlayerData::UnlockedUniforms().Clear();
    PlayerData::UnlockedBalls().Clear();
    for (int id : c.ownedHats) PlayerData::UnlockedHats().Add(id);
    if (c.jerseyAndBallOwned) {
      PlayerData::UnlockedUniforms().Add(13);
      PlayerData::UnlockedBalls().Add(14);
    }
    EXPECT_EQ(table->GetViableLootableFromTier(c.tier), c.expected) << c.what;
  }
  // Relies on the last case above having left everything owned. A case added after it that leaves
  // loot viable would make a box open here.
  LootboxController::GiveRandomLootForTier(2);
  EXPECT_TRUE(Requests().empty()) << "nothing viable gives no box";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "no lootbox"));
}

TEST_F(LootboxControllerTest, EachOfTwoViableLootsIsPickedAboutHalfOfTheTime) {
  int jerseys = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i)
    if (LootboxController::Pick(table->GetViableLootableFromTier(2)) == jersey) ++jerseys;
  // The expected count is 1000 with a standard deviation of about 22, so the limits of 900 and
  // 1100 lie more than four deviations away. A fair pick fails very rarely, while a clear bias is
  // caught.
  EXPECT_GT(jerseys, kDraws * 45 / 100);
  EXPECT_LT(jerseys, kDraws * 55 / 100);
  // An empty list gives null and is not indexed, which matters because the table returns one when
  // everything is owned.
  EXPECT_EQ(LootboxController::Pick({}), nullptr);
}

TEST_F(LootboxControllerTest, TheFirstBoxIsOfTierTwoOrMoreAtLevelsOneAndTwo) {
  // Every level in range draws tier 0; the coins make every tier's walk end in a find.
  auto data = std::make_shared<LootData>();
  data->_levelRangeTiers = {LevelRangeTiers{1, 1, {{1.0f, 0}}}};
  for (int tier : {0, 1, 2})
    data->_lootablesDictionary[tier].Lootables = {
        std::make_shared<LootableCoin>(LootGrade::Common, engine::ui::Sprite{"Coin", {}}, tier)};
  controller->SetLootData(data);
  struct Case {
    int level;
    bool openedFirst;
    int tier;
  };
  // The number compared is the tier carried by the request, not that of the loot found. A first
  // box is raised to 2 at each level listed. At level 4, outside the range, a later box keeps its
  // -1 although a coin is still found for it.
  for (const Case& c : {Case{1, false, 2}, Case{2, false, 2}, Case{2, true, 0}, Case{4, false, 2}, Case{4, true, -1}}) {
    PlayerData::SetLevel(c.level);
    PlayerData::SetOpenedFirstLootbox(c.openedFirst);
    LootboxController::GiveRandomLoot();
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back()->Tier(), c.tier) << "level " << c.level << ", first opened " << c.openedFirst;
    // The popup is closed and the list emptied so that the next case starts afresh and back()
    // cannot return an older request.
    managers.Popups->CloseNow("LootBoxPopup");
    popup->requests.clear();
  }
}

TEST_F(LootboxControllerTest, TheHubHooksTheRewardPointOnceAndTheRewardPointGivesABox) {
  using Game::Scripts::UI::LevelBarElement;
  EXPECT_TRUE(LevelBarElement::RewardPointReached().HasHandlers()) << "hooked by the hub's bring-up";
  // The hub has already hooked the handler, so this is a second call. Had it added a second
  // handler, the single Dispose would have to remove both for the next check to hold.
  LootboxController::Initialize();
  LootboxController::Dispose();
  EXPECT_FALSE(LevelBarElement::RewardPointReached().HasHandlers()) << "hooked once however often initialised";
  PlayerData::SetLevel(2);
  // Dispose has unhooked the handler, so it is called directly and not through the event. At level
  // 2 no video is asked for, hence the false EnforceAd.
  LootboxController::OnRewardPointReached();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_FALSE(Requests()[0]->EnforceAd());
  // Pick is random between the two items of tier 2, so either is accepted; no first box has been
  // opened yet, which rules out the lower tiers.
  const std::set<std::shared_ptr<const Lootable>> tierTwo{jersey, ball};
  EXPECT_TRUE(tierTwo.contains(Requests()[0]->Lootable())) << "the first box is of tier 2";
}

TEST_F(LootboxControllerTest, ItemLootIsOwnedAndSavedAtOnceAndNotAddedTwice) {
  ASSERT_TRUE(hatA->IsViable());
  hatA->Loot();
  EXPECT_FALSE(run.store->HasPendingChanges());
  // Id 0 is owned from the start and 11 is added behind it. The store is read directly because the
  // item must be saved by Loot itself, without a later save.
  EXPECT_EQ(run.store->GetString("UnlockedHats"), R"({"_list":[0,11]})");
  EXPECT_FALSE(hatA->IsViable());
  // Looting an item that is no longer viable must leave the list at two entries, since a duplicate
  // id would be written to the save.
  hatA->Loot();
  EXPECT_EQ(PlayerData::UnlockedHats().Count(), 2);
  EXPECT_EQ(hatA->LootMessage(), "A");
  EXPECT_EQ(hatA->Tier(), 0);
}

TEST_F(LootboxControllerTest, CoinLootPaysTheLevelUpRewardOfTheCurrentLevel) {
  PlayerData::SetLevel(7);
  PlayerData::SetCurrencyAmount(100.0f);
  const LootableCoin coins(LootGrade::Common, engine::ui::Sprite{"Coin", {}}, 1);
  // The amount depends on the current level, so the level is set first. The message and the
  // payment are both held against this one value, which keeps the number shown equal to the number
  // paid.
  const float amount = GameController::CalculateCoinRewardForLevelUp(7);
  ASSERT_GT(amount, 0.0f);
  EXPECT_EQ(coins.LootMessage(), engine::NumberFormat::FormatFloat(amount));
  // Coins cannot be owned already, so they remain viable, and with no item behind them callers
  // must expect a null CustomizationItem.
  EXPECT_TRUE(coins.IsViable());
  EXPECT_EQ(coins.CustomizationItem(), nullptr);
  coins.Loot();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100.0f + amount);
  EXPECT_FALSE(run.store->HasPendingChanges());
}

/// Whether a box needs a video: from level 3 on, whenever a video is ready or the device is offline.
TEST_F(LootboxControllerTest, ABoxNeedsAVideoFromLevelThreeWhenOneIsReadyOrTheDeviceIsOffline) {
  testing_support::AdStage ads(run.sim);
  engine::FixedReachability& network = ads.GoOnline();
  // Level 2 is checked again in every state, since no mix of network and video may ask for an
  // advert there; only the level 3 answer varies.
  auto expectAt = [&](bool levelThree, const char* state) {
    PlayerData::SetLevel(2);
    EXPECT_FALSE(LootboxController::ShouldEnforceAd()) << "level 2, " << state;
    PlayerData::SetLevel(3);
    EXPECT_EQ(LootboxController::ShouldEnforceAd(), levelThree) << "level 3, " << state;
  };
  run.sim.StepSeconds(1.05);
  // Online with no video ready is the one state that lets a level 3 box open freely, so a player
  // is not held up by a video that has not loaded.
  expectAt(false, "online without a video");
  network.Set(engine::NetworkReachability::NotReachable);
  run.sim.StepSeconds(1.05);
  // Offline asks for a video although none can be shown, so cutting the connection is no way
  // around it.
  expectAt(true, "offline without a video");
  network.Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  run.sim.StepSeconds(1.05);
  // The ad object is created only now, because the two states checked before must have no video
  // ready. The network is back on by this point so that one can load.
  ads.CreateAdObject();
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  expectAt(true, "online with a video ready");
  network.Set(engine::NetworkReachability::NotReachable);
  run.sim.StepSeconds(1.05);
  expectAt(true, "offline with a video ready");
}

}  // namespace
