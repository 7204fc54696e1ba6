/*
 * Drives the loot box popup from a queued box to its claim, against an in-memory save and
 * simulated time. A test queues loot with Give, opens the box by OpenLootbox or a finished video,
 * lets the animation run with PlayBox and confirms. The grant is expected at once on opening,
 * while the title, the image and the claim button are checked after the box has played. Confirming
 * raises a static use event, which the fixture records and the customization controller answers by
 * equipping the item.
 */
#include "ui/popups/LootboxPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/LootData.h"
#include "economy/LootboxController.h"
#include "economy/LootboxPopupParams.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/FixedReachability.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/navigation/PopupManager.h"
#include "framework/utility/ObservableList.h"
#include "services/QelAd.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/animations/GiftboxAnimationBehaviour.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::LootboxController;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::LootData;
using Game::Scripts::Models::Lootable;
using Game::Scripts::Models::LootableCoin;
using Game::Scripts::Models::LootableHat;
using Game::Scripts::Models::LootboxPopupParams;
using Game::Scripts::Models::LootGrade;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::LootboxPopup;
using Game::Scripts::Views::LootViewMode;
using Qelvane::Models::RewardedVideoResult;
using Qelvane::Plugins::QelAd::AdFormat;
using Qelvane::Plugins::QelAd::AdUserResult;
using Qelvane::Plugins::QelAd::QelAd;

// The tier is fixed at Tier1; the tests tell hats apart by id and name.
std::shared_ptr<const HatItemData> Hat(int id, const char* name) {
  auto hat = std::make_shared<HatItemData>();
  hat->Id = id;
  hat->Name = name;
  hat->Tier = Game::Scripts::Models::ItemTier::Tier1;
  return hat;
}

// A null object counts as hidden, so a check for false also passes when the reference is not set.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

/// A launch over an in-memory save, online, with the authored screens in English, the customization controller
/// holding two hats and the lootbox controller a table of one tier: both hats.
class LootboxPopupTest : public ::testing::Test {
 protected:
  // The hat collection is complete before Initialize is called, and the network and the save are
  // up before the screens are installed. The collection and the loot table hold the same two hats,
  // so an item granted by the popup is one the customization controller can equip. The Headband,
  // id 0, is in the collection only and can't be drawn from a box.
  LootboxPopupTest() {
    network = &ads.GoOnline();
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    auto* controllers = engine::GameObject::Create("Controllers");
    customization = controllers->AddComponent<CustomizationController>();
    auto hats = std::make_shared<CustomizationItemCollection>();
    hats->Category = "Hats";
    hats->Items = {Hat(0, "Headband"), hatA->CustomizationItem(), hatB->CustomizationItem()};
    customization->HatCollection = hats;
    customization->Initialize();
    auto table = std::make_shared<LootData>();
    table->_lootablesDictionary[1].Lootables = {hatA, hatB};
    controllers->AddComponent<LootboxController>()->SetLootData(table);
    run.sim.StepSeconds(1.1);
    // A null item is recorded as "nothing", which lets a test tell a confirm without an item from
    // no event at all.
    uses = LootboxPopup::UseClicked().Subscribe([this](const Game::Scripts::Models::CustomizationItemData* item) {
      used.push_back(item != nullptr ? item->Name : "nothing");
    });
  }

  /// Queues a box and lets the popup open and grow in.
  LootboxPopup& Give(bool enforceAd, std::shared_ptr<const Lootable> loot, int tier = 1) {
    // The default tier 1 is the one the fixture fills with loot. One simulated second covers the
    // opening, after which the queued box has to be the active popup.
    managers.Popups->Register(std::make_shared<LootboxPopupParams>(enforceAd, tier, std::move(loot)));
    run.sim.StepSeconds(1.0);
    auto* popup = dynamic_cast<LootboxPopup*>(managers.Popups->ActivePopupView());
    EXPECT_NE(popup, nullptr);
    return *popup;
  }

  /// Lets the gift box play to its end.
  void PlayBox() { run.sim.StepSeconds(1.5); }

  static float Scale(const engine::GameObject* object) { return object->GetTransform().LocalScale().x; }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }

  testing_support::LogRecorder recorder;
  // The ad stage and the tween manager are built on run's simulation, so run must stay above them.
  // Members are destroyed in reverse order, which ends both before the simulation goes.
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::FixedReachability* network = nullptr;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  CustomizationController* customization = nullptr;
  std::shared_ptr<const Lootable> hatA = std::make_shared<LootableHat>(LootGrade::Common, Hat(5, "Cap"));
  std::shared_ptr<const Lootable> hatB = std::make_shared<LootableHat>(LootGrade::Rare, Hat(6, "Beanie"));
  // Declared before uses, so the subscription that appends to this list ends first on destruction.
  std::vector<std::string> used;
  engine::Subscription uses;
};

TEST_F(LootboxPopupTest, TheLootIsGrantedAndSavedBeforeTheBoxPlaysAndAUsedItemIsEquipped) {
  LootboxPopup& popup = Give(false, hatA);
  EXPECT_EQ(TextOf(popup.TitleText), "You got a gift box!");
  EXPECT_TRUE(Shown(popup.OpenWithoutAdContainer.Get()));
  EXPECT_FALSE(Shown(popup.RewardedVideoContainer.Get()));
  EXPECT_FALSE(Shown(&popup.ClaimRewardButton->GetGameObject()));
  // Checked before opening, so the flag seen set below must come from this box.
  ASSERT_FALSE(PlayerData::OpenedFirstLootbox());

  popup.OpenLootbox();
  // Granted, marked and flushed in the frame of the tap, before any animation.
  EXPECT_TRUE(PlayerData::UnlockedHats().Contains(5));
  EXPECT_FALSE(run.store->HasPendingChanges());
  EXPECT_TRUE(run.store->GetBool("OpenedFirstLootbox"));
  // Id 0 is owned from the start and the box adds 5, so the list is [0,5] and its count is still 2
  // after the second open.
  EXPECT_EQ(run.store->GetString("UnlockedHats"), R"({"_list":[0,5]})");
  EXPECT_EQ(popup.Mode(), LootViewMode::OpenLoot) << "the box has not opened yet";
  EXPECT_FALSE(Shown(popup.OpenWithoutAdContainer.Get()));

  // This call falls while the box is still playing, as a quick double tap would.
  popup.OpenLootbox();
  PlayBox();
  EXPECT_EQ(PlayerData::UnlockedHats().Count(), 2) << "a second open grants nothing";
  EXPECT_EQ(popup.Mode(), LootViewMode::ClaimLoot);
  EXPECT_EQ(TextOf(popup.TitleText), "New hat!");
  EXPECT_EQ(TextOf(popup.ClaimButtonText), "USE");
  EXPECT_TRUE(Shown(popup.Confetti.Get()));
  EXPECT_TRUE(Shown(&popup.EarnedContentImage->GetGameObject()));
  // The image's own scale must have settled at full size once the box has played.
  EXPECT_FLOAT_EQ(popup.EarnedContentImage->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(Shown(popup.GiftboxAnimation->Root.Get())) << "the box goes once its lid opened";
  EXPECT_FALSE(Shown(popup.GiftboxAnimation->FlashParticle.Get()));

  // The button reads USE here, so confirming passes the hat on for equipping and then closes the
  // popup.
  popup.OnConfirmButtonClicked();
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(used, std::vector<std::string>{"Cap"});
  EXPECT_EQ(PlayerData::CurrentHat(), 5) << "the customization controller equips the used item";
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr);
}

TEST_F(LootboxPopupTest, LootOwnedSinceTheBoxWasGivenIsDrawnAgainFromItsTierAndNothingLeftGivesNothing) {
  LootboxPopup& popup = Give(false, hatA);
  // The hat is added after the box was queued with it, so the loot has become a duplicate by the
  // time the box opens. Tier 1 holds ids 5 and 6, and with 5 owned only 6 can be drawn, which
  // makes the redraw predictable.
  PlayerData::UnlockedHats().Add(5);
  popup.OpenLootbox();
  EXPECT_EQ(popup.GrantedLootable(), hatB);
  EXPECT_TRUE(PlayerData::UnlockedHats().Contains(6));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "\"Beanie\" is given instead"));
  PlayBox();
  popup.OnConfirmButtonClicked();
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(used, std::vector<std::string>{"Beanie"}) << "the popup uses what was granted";

  // Now 0, 5 and 6 are owned, so the tier has nothing left: the granted loot is null, the popup
  // closes without a confirm and the count stays 3.
  LootboxPopup& again = Give(false, hatA);
  again.OpenLootbox();
  run.sim.StepSeconds(0.5);
  EXPECT_EQ(again.GrantedLootable(), nullptr);
  EXPECT_EQ(managers.Popups->ActivePopupView(), nullptr) << "a box with nothing left to give closes";
  EXPECT_EQ(PlayerData::UnlockedHats().Count(), 3);
}

TEST_F(LootboxPopupTest, ACoinBoxTitlesItsAmountAndItsButtonClosesWithoutEquipping) {
  PlayerData::SetLevel(4);
  PlayerData::SetCurrencyAmount(100.0f);
  // Computed from the level alone before the box opens, so the expected amount depends neither on
  // the popup nor on the 0 the loot is built with.
  const float amount = GameController::CalculateCoinRewardForLevelUp(4);
  LootboxPopup& popup = Give(false, std::make_shared<LootableCoin>(LootGrade::Common, engine::ui::Sprite{"Coin", {}}, 0), 0);
  popup.OpenLootbox();
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100.0f + amount);
  EXPECT_FALSE(run.store->HasPendingChanges());
  PlayBox();
  EXPECT_EQ(TextOf(popup.TitleText), engine::NumberFormat::FormatFloat(amount) + " coins earned!");
  EXPECT_EQ(TextOf(popup.ClaimButtonText), "OKAY");
  EXPECT_EQ(popup.EarnedContentImage->GetSprite()->name, "Coin");
  popup.OnConfirmButtonClicked();
  run.sim.StepSeconds(0.5);
  // The event is still raised for coins, once and with a null item, so a listener must accept
  // null.
  EXPECT_EQ(used, std::vector<std::string>{"nothing"});
  EXPECT_EQ(PlayerData::CurrentHat(), 1) << "nothing is equipped";
  EXPECT_FLOAT_EQ(PlayerData::CurrencyAmount(), 100.0f + amount) << "paid once";
}

TEST_F(LootboxPopupTest, TappingAFreeBoxPulsesTheOpenButtonOnceAndClosingUnopenedGrantsNothing) {
  LootboxPopup& popup = Give(false, hatA);
  popup.OnLootboxClick();
  EXPECT_TRUE(popup.OpenLootButtonRootAnimating());
  run.sim.StepSeconds(0.25);
  // Sampled while the pulse is still growing. The check after the second tap relies on this: one
  // more frame must give a larger scale, whereas a restart would drop it back towards 1.
  const float pulsing = Scale(popup.OpenLootButtonRoot.Get());
  EXPECT_GT(pulsing, 1.0f);
  popup.OnLootboxClick();
  EXPECT_FALSE(popup.RewardedVideoButtonRootAnimating());
  run.sim.StepFrames(1);
  EXPECT_GT(Scale(popup.OpenLootButtonRoot.Get()), pulsing) << "a second tap does not start the pulse again";

  // Closing must stop the pulse and put the scale back to 1, or the next opening could start with
  // a half-grown button. The popup object outlives the close, so its state can still be read
  // afterwards.
  managers.Popups->Close("LootBoxPopup");
  run.sim.StepSeconds(0.5);
  EXPECT_FALSE(popup.OpenLootButtonRootAnimating());
  EXPECT_FLOAT_EQ(Scale(popup.OpenLootButtonRoot.Get()), 1.0f);
  EXPECT_FALSE(PlayerData::UnlockedHats().Contains(5));
  EXPECT_FALSE(PlayerData::OpenedFirstLootbox());
}

TEST_F(LootboxPopupTest, ABoxNeedingAVideoOpensOnlyOnAWatchedOneAndItsPulseFollowsTheButton) {
  // Taken offline before the box is queued, so the popup opens with its video button unusable. The
  // 1.1 seconds give the change time to be noticed.
  network->Set(engine::NetworkReachability::NotReachable);
  run.sim.StepSeconds(1.1);
  LootboxPopup& popup = Give(true, hatA);
  EXPECT_FALSE(Shown(popup.OpenWithoutAdContainer.Get()));
  EXPECT_TRUE(Shown(&popup.RewardedVideoButton->GetGameObject()));
  ASSERT_FALSE(popup.RewardedVideoButton->IsClickable()) << "offline, no video";
  popup.OnLootboxClick();
  EXPECT_FALSE(popup.RewardedVideoButtonRootAnimating()) << "a button that cannot be pressed does not pulse";

  network->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ads.CreateAdObject();
  // With this off the test reports the video result itself through RaiseAdFinished, which lets it
  // choose an aborted one.
  ads.Policy().PassRewardedOn = false;
  ASSERT_TRUE(ads.StepUntilRewardedReady());
  run.sim.StepSeconds(1.1);
  ASSERT_TRUE(popup.RewardedVideoButton->IsClickable());
  popup.OnLootboxClick();
  EXPECT_TRUE(popup.RewardedVideoButtonRootAnimating());

  // The tap locks the button while the video plays: the pulse stops, and comes back when the video was aborted.
  popup.RewardedVideoButton->OnClicked();
  run.sim.StepSeconds(0.35);
  // Stopping must return the root to its plain scale, not freeze it in the middle of a pulse.
  EXPECT_FLOAT_EQ(Scale(popup.RewardedVideoButtonRoot.Get()), 1.0f);
  QelAd::RaiseAdFinished(AdFormat::RewardedVideo, QelAd::DefaultAdUnitKey, AdUserResult::Aborted);
  run.sim.StepSeconds(0.4);
  EXPECT_FALSE(PlayerData::UnlockedHats().Contains(5)) << "an aborted video leaves the box closed";
  EXPECT_EQ(popup.Mode(), LootViewMode::OpenLoot);
  EXPECT_TRUE(Shown(&popup.RewardedVideoButton->GetGameObject()));
  // Scale 1 is the resting value, so a different value at this moment shows that the pulse is
  // running.
  EXPECT_NE(Scale(popup.RewardedVideoButtonRoot.Get()), 1.0f) << "the pulse runs again with the button";

  // The result is handed to the popup directly, so this part checks its answer to a watched video
  // without the ad events. The grant must again come within the call, as no time is stepped before
  // the check.
  popup.RewardedVideoFinished(RewardedVideoResult::Watched);
  EXPECT_TRUE(PlayerData::UnlockedHats().Contains(5));
  EXPECT_FALSE(Shown(popup.RewardedVideoContainer.Get()));
}

}  // namespace
