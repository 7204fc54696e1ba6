/*
 * Checks how customization items bound to a level reach the player, through a one-time migration
 * and as the level rises, and how the result screen announces them. Items gained after the start
 * wait in the controller's UnlockedItems until the level bar fills on the result screen, which
 * then opens one popup for each. A filled bar with nothing waiting pays coins instead, and with
 * lootboxes on neither happens. The tests share the catalogues of InstallCatalogues, and
 * PlayerDataRun must be brought up before these are installed; in the fixture, Start then sets the
 * level and the lootbox switch before it initializes the controller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/LevelUnlocksMigration.h"
#include "economy/UnlockPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "flow/MainMenuPanelParams.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/AdStage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/popups/UnlockPopup.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::GameController;
using Game::Scripts::Controllers::LevelUnlocksMigration;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::RequirementType;
using Game::Scripts::Models::RewardType;
using Game::Scripts::Views::UnlockPopup;

// The level decides the requirement: above 0 the item is unlocked by level, at 0 it is bought with
// coins. An item with a level that is still sold for coins therefore cannot be made here, which is
// why InstallCatalogues builds its Visor by hand.
template <class Item>
std::shared_ptr<const CustomizationItemData> MakeItem(int id, const char* name, int level = 0) {
  auto item = std::make_shared<Item>();
  item->Id = id;
  item->Name = name;
  item->Level = level;
  item->RequirementType = level > 0 ? RequirementType::Level : RequirementType::Coin;
  item->Icon = engine::ui::Sprite{name, {100.0f, 100.0f}};
  return item;
}

std::shared_ptr<CustomizationItemCollection> Catalogue(const char* category,
                                                      std::vector<std::shared_ptr<const CustomizationItemData>> items) {
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Category = category;
  collection->Items = std::move(items);
  return collection;
}

/// The scene's customization controller with small catalogues: level items Beanie (hat, 3), Stripes (jersey, 4),
/// Crown (hat, 9), Comet (ball, 20) and Arena (stadium, 2) among items bought with coins, among them a coin hat
/// whose authored level is low.
CustomizationController* InstallCatalogues() {
  using namespace Game::Scripts::Models;
  auto* controller = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
  // Visor has level 1 but no level requirement. Code that compared levels without looking at the
  // requirement type would give it away in these tests, so it guards that check.
  auto coinHat = std::make_shared<HatItemData>();
  coinHat->Id = 7;
  coinHat->Name = "Visor";
  coinHat->Level = 1;
  controller->HatCollection =
      Catalogue("Hats", {MakeItem<HatItemData>(0, "Headband"), MakeItem<HatItemData>(2, "Beanie", 3), coinHat,
                         MakeItem<HatItemData>(4, "Crown", 9)});
  controller->UniformCollection =
      Catalogue("Uniforms", {MakeItem<UniformItemData>(0, "Home"), MakeItem<UniformItemData>(5, "Stripes", 4)});
  controller->BallCollection =
      Catalogue("Balls", {MakeItem<BallItemData>(0, "Classic"), MakeItem<BallItemData>(3, "Comet", 20)});
  controller->FieldCollection =
      Catalogue("Stadiums", {MakeItem<GameFieldItemData>(0, "Meadow"), MakeItem<GameFieldItemData>(6, "Arena", 2)});
  return controller;
}

TEST(LevelUnlocksMigrationTest, AFirstStartSavesEveryReachedLevelItemOfEachOwnedKindOnceAndSilently) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  CustomizationController* controller = InstallCatalogues();
  int unlockEvents = 0;
  // Counting starts before the level is set, so the final 0 covers SetLevel as well as both
  // migrations.
  engine::Subscription unlocked =
      controller->ItemUnlocked().Subscribe([&](const CustomizationItemData&) { ++unlockEvents; });
  // Level 5 reaches Arena (2), Beanie (3) and Stripes (4) but neither Crown (9) nor Comet (20), so
  // the hats contain both a reached and an unreached item.
  PlayerData::SetLevel(5);
  ASSERT_FALSE(PlayerData::LevelUnlocksMigrationComplete());

  LevelUnlocksMigration::Migrate();
  // Reading the store and not PlayerData shows that the list was really written. Id 0 is the hat
  // owned from the start and 2 is Beanie; Visor (7) is missing although its level 1 is reached.
  EXPECT_EQ(run.store->GetString("UnlockedHats"), R"({"_list":[0,2]})") << "Beanie; the coin hat and Crown stay";
  EXPECT_EQ(run.store->GetString("UnlockedUniforms"), R"({"_list":[0,5]})");
  EXPECT_EQ(run.store->GetString("UnlockedBalls"), R"({"_list":[0]})") << "Comet needs level 20";
  EXPECT_TRUE(PlayerData::UnlockedFields().Contains(6));
  EXPECT_TRUE(run.store->GetBool("LevelUnlockMigrationComplete")) << "saved with the items";
  // The items and the mark have to be flushed together. Were the mark saved without the items,
  // later starts would skip the migration and the items would be lost.
  EXPECT_FALSE(run.store->HasPendingChanges());
  EXPECT_EQ(unlockEvents, 0);

  // Level 30 is past both Crown (9) and Comet (20), so the completion mark is the only thing left
  // that can hold them back.
  PlayerData::SetLevel(30);
  LevelUnlocksMigration::Migrate();
  EXPECT_FALSE(PlayerData::UnlockedHats().Contains(4)) << "a later start migrates nothing";
  EXPECT_FALSE(PlayerData::UnlockedBalls().Contains(3));
}

TEST(LevelUnlocksMigrationTest, WithoutTheCustomizationControllerTheMarkStaysUnsetForALaterStart) {
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  run.BringUp();
  // No controller exists yet, so there are no catalogues to go through. Setting the mark now would
  // shut the player out of the items for good.
  LevelUnlocksMigration::Migrate();
  EXPECT_FALSE(PlayerData::LevelUnlocksMigrationComplete());
  EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, "the level items are given at a later start"));
  InstallCatalogues();
  // Exactly the level of Beanie, which shows that reaching an item's level is enough and that it
  // need not be passed.
  PlayerData::SetLevel(3);
  LevelUnlocksMigration::Migrate();
  EXPECT_TRUE(PlayerData::UnlockedHats().Contains(2));
  EXPECT_TRUE(PlayerData::LevelUnlocksMigrationComplete());
}

/// A launch online over an in-memory save with the authored screens in English, 500 coins, the catalogues above and
/// the remote settings given by the test; the run's lootbox switch is set by Start.
class LevelUnlocksTest : public ::testing::Test {
 protected:
  // The starting coins are set before the subscriptions are made, so the two recording lists hold
  // only what a test itself causes. The catalogues have to exist before the subscription to
  // ItemUnlocked, which needs the controller.
  LevelUnlocksTest() {
    ads.GoOnline();
    run.BringUp();
    managers = Game::Zintar::Content::InstallScreenManagers();
    controller = InstallCatalogues();
    run.sim.StepSeconds(1.1);
    PlayerData::SetCurrencyAmount(500.0f);
    tokens.push_back(controller->ItemUnlocked().Subscribe(
        [this](const CustomizationItemData& item) { unlocked.push_back(item.Name); }));
    tokens.push_back(run.Hub().CoinAdded().Subscribe([this](float coins) { coinsAdded.push_back(coins); }));
  }

  // GameConfig is one instance for the whole process, so a switch left changed by Start would leak
  // into tests that run later.
  ~LevelUnlocksTest() override { GameConfig::Instance().LootboxesEnabled = savedLootboxes; }

  /// The remote settings of a successful handshake.
  void Settings(const std::string& settings) {
    // The modules are created before the handshake completes. The settings go into the reply as a
    // string holding JSON, not as a nested object, in the same form as gameSettings.
    Qelvane::Plugins::QelGameMaster::QelGm::CreateModules();
    engine::json::Object reply = engine::json::Parse(R"({"playerId":11,"gameSettings":"{}"})").value->AsObject();
    reply.Set("settings", settings);
    Qelvane::Plugins::QelGameMaster::QelGm::CompleteHandshake(reply);
    run.sim.StepFrames(2);
  }

  // The level and the switch must be in place before Initialize: items already reached at that
  // moment are given without a popup, while those reached later are queued for one.
  void Start(bool lootboxes, int level) {
    PlayerData::SetLevel(level);
    GameConfig::Instance().LootboxesEnabled = lootboxes;
    controller->Initialize();
  }

  /// Opens the result screen on a win that completes the world, so its level bar fills, and lets the bar play.
  void ShowWorldCompletingWin() {
    Game::Scripts::Models::MatchStatistics statistics;
    statistics.MatchResult = Game::Scripts::Models::MatchResultType::Win;
    // One win short of what the world requires, so the win shown is the one that fills the bar.
    // With 5 wins required, the panel would start from 4.
    const int winsBefore = run.Hub().GetRequiredWinCountForWorld(PlayerData::World()) - 1;
    managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::GameOverPanelParams>(
        statistics, winsBefore, PlayerData::World(), PlayerData::Level(), 0.0f, 0));
    run.sim.StepSeconds(2.5);
  }

  // Null both when no popup is open and when the open one is of another class, so a null result
  // does not prove that the screen is free of popups.
  UnlockPopup* ShownUnlock() const { return dynamic_cast<UnlockPopup*>(managers.Popups->ActivePopupView()); }

  // An object counts as shown only if the reference is set and its parents are active too; a
  // missing object reads as hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object.Get() != nullptr && object->ActiveInHierarchy();
  }

  // Declared first so that it takes the value before any test code can change it. The order below
  // matters as well: ads and tweens are built on run.sim and must follow run, and the tokens come
  // last so that they are destroyed before the objects they listen to.
  const bool savedLootboxes = GameConfig::Instance().LootboxesEnabled;
  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  testing_support::AdStage ads{run.sim};
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  engine::tween::TweenManager tweens{run.sim.engine};
  Game::Zintar::Content::ScreenManagers managers;
  CustomizationController* controller = nullptr;
  std::vector<std::string> unlocked;
  std::vector<float> coinsAdded;
  std::vector<engine::Subscription> tokens;
};

TEST_F(LevelUnlocksTest, WithLootboxesOffEachLevelUpsItemsGetOnePopupEachOnTheResultScreenInUnlockOrder) {
  Start(false, 3);
  // Beanie is announced by the event at the start, yet it is not queued, so no popup will follow
  // for it.
  EXPECT_EQ(unlocked, std::vector<std::string>{"Beanie"}) << "what the level reaches already is owned at start";
  EXPECT_TRUE(controller->UnlockedItems().empty()) << "silently";

  PlayerData::SetLevel(4);
  // A jump over several levels still has to pick up what lies on the way or at its end, here Crown
  // at exactly 9.
  PlayerData::SetLevel(9);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"Beanie", "Stripes", "Crown"}));
  EXPECT_EQ(controller->UnlockedItems().size(), 2u);
  EXPECT_EQ(ShownUnlock(), nullptr) << "nothing is shown before the bar fills";

  ShowWorldCompletingWin();
  EXPECT_TRUE(controller->UnlockedItems().empty());
  std::vector<std::string> shown;
  // Three rounds for two expected popups: a surplus one would land in the list and fail the
  // comparison, while the break ends the loop when none is open.
  for (int popup = 0; popup < 3; ++popup) {
    UnlockPopup* unlock = ShownUnlock();
    if (unlock == nullptr) break;
    ASSERT_NE(unlock->Parameters(), nullptr);
    EXPECT_EQ(unlock->GetRewardType(), RewardType::CustomizationItem);
    // The title names the level just finished, one below the current 9. Both popups carry it,
    // although Stripes was reached at level 4.
    EXPECT_EQ(unlock->TitleText->GetText(), "LEVEL 8 COMPLETED!");
    EXPECT_TRUE(Shown(unlock->UseButtonGameObject));
    EXPECT_FALSE(Shown(unlock->ClaimButtonGameObject));
    EXPECT_FALSE(Shown(unlock->ShopButtonGameObject)) << "the shop button is off by default";
    EXPECT_TRUE(Shown(unlock->ShortBgObject));
    shown.push_back(unlock->Parameters()->CustomizationItemData->Name + ": " + unlock->RewardInfoText->GetText());
    // Use equips the item and closes the popup; the second stepped after it gives the next waiting
    // popup time to open.
    unlock->OnUseClicked();
    run.sim.StepSeconds(1.0);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Stripes: New jersey!", "Crown: New hat!"}));
  EXPECT_EQ(PlayerData::CurrentUniform(), 5) << "Use equips the jersey";
  EXPECT_EQ(PlayerData::CurrentHat(), 4);
  EXPECT_TRUE(coinsAdded.empty()) << "items pay no coins";
  EXPECT_EQ(PlayerData::CoinReward(), 0.0f);
}

TEST_F(LevelUnlocksTest, ABarFilledWithNothingUnlockedPaysTheLevelCoinsOnceAsThePopupOpens) {
  // Level 6 already covers Beanie, Stripes and Arena, but they are given at the start and not
  // queued, so the bar finds nothing waiting and falls back to coins.
  Start(false, 6);
  ShowWorldCompletingWin();
  UnlockPopup* unlock = ShownUnlock();
  ASSERT_NE(unlock, nullptr);
  const float reward = GameController::CalculateCoinRewardForLevelUp(6);
  EXPECT_EQ(unlock->GetRewardType(), RewardType::Coin);
  EXPECT_EQ(coinsAdded, std::vector<float>{reward}) << "paid on opening";
  // The payment must have reached the store by the time the popup is open. Were it tied to the
  // Claim button, closing the game at this point would lose the coins.
  EXPECT_EQ(run.store->GetFloat("CurrencyAmount"), 500.0f + reward);
  EXPECT_EQ(run.store->GetFloat("CoinReward"), 0.0f) << "nothing left pending, in the same save";
  EXPECT_EQ(unlock->RewardInfoText->GetText(), std::to_string(static_cast<int>(reward)) + " COINS FOR YOU!");
  EXPECT_EQ(unlock->TitleText->GetText(), "LEVEL 5 COMPLETED!");
  EXPECT_TRUE(Shown(unlock->ClaimButtonGameObject));
  EXPECT_FALSE(Shown(unlock->UseButtonGameObject));
  unlock->OnClaimClicked();
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(ShownUnlock(), nullptr);
  // Still the single payment from the opening; a second entry here would mean that Claim had paid
  // again.
  EXPECT_EQ(coinsAdded.size(), 1u) << "Claim only closes";
}

TEST_F(LevelUnlocksTest, AwayFromTheResultScreenAFilledBarLeavesTheUnlocksWaitingForTheNextOne) {
  Start(false, 3);
  PlayerData::SetLevel(4);
  managers.Panels->ChangePanel(std::make_shared<Game::Scripts::Models::MainMenuPanelParams>(4, 0));
  run.sim.StepSeconds(1.0);
  // The handler is called directly, since it is the controller's own check of the active screen
  // that is tested and the main menu plays no winning bar here.
  controller->OnLevelBarFilled();
  run.sim.StepSeconds(1.0);
  EXPECT_EQ(ShownUnlock(), nullptr);
  // Stripes must stay in the queue. Clearing it without showing a popup would leave the player
  // with an item that was never announced.
  EXPECT_EQ(controller->UnlockedItems().size(), 1u);
  ShowWorldCompletingWin();
  ASSERT_NE(ShownUnlock(), nullptr);
  EXPECT_EQ(ShownUnlock()->Parameters()->CustomizationItemData->Name, "Stripes");
}

TEST_F(LevelUnlocksTest, WithLootboxesOnLevelsUnlockNothingAndNoUnlockPopupOpens) {
  Start(true, 3);
  // Level 25 is past every level in the catalogues, the highest being 20, so only the lootbox
  // switch can explain that nothing is unlocked. The bar is still filled afterwards, to show that
  // no coin popup takes the place of the items.
  PlayerData::SetLevel(25);
  ShowWorldCompletingWin();
  EXPECT_TRUE(unlocked.empty());
  EXPECT_FALSE(PlayerData::UnlockedHats().Contains(2));
  EXPECT_EQ(ShownUnlock(), nullptr);
  EXPECT_TRUE(coinsAdded.empty());
}

TEST_F(LevelUnlocksTest, TheShopButtonShowsWhenSwitchedOnAndLeadsOnceToTheItemsTab) {
  // The settings arrive before the popup opens, which is when the shop button and the matching
  // background are chosen: with the button the full background shows, without it the short one.
  Settings(R"({"unlockPopupShopEnabled":true})");
  std::vector<CustomizationTypes> shop;
  tokens.push_back(UnlockPopup::ShopClicked().Subscribe([&](CustomizationTypes type) { shop.push_back(type); }));
  Start(false, 3);
  PlayerData::SetLevel(4);
  ShowWorldCompletingWin();
  UnlockPopup* unlock = ShownUnlock();
  ASSERT_NE(unlock, nullptr);
  EXPECT_TRUE(Shown(unlock->ShopButtonGameObject));
  EXPECT_TRUE(Shown(unlock->BgObject));
  EXPECT_FALSE(Shown(unlock->ShortBgObject));
  unlock->OnShopClicked();
  // The second click must have no effect. The button is switched off by the first, so the event
  // fires once and the screen changes once.
  unlock->OnShopClicked();
  // The tab follows from the kind of the unlocked item: Stripes is a uniform, so the event carries
  // Jersey.
  EXPECT_EQ(shop, std::vector<CustomizationTypes>{CustomizationTypes::Jersey});
  EXPECT_FALSE(unlock->ShopButton->IsInteractable());
  run.sim.StepSeconds(1.5);
  EXPECT_TRUE(managers.Panels->CompareActiveContentType("CustomizationPanel"))
      << "the hub takes the shortcut to the customization screen";
}

}  // namespace
