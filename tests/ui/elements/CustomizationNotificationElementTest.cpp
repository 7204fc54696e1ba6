/*
 * Checks a badge that appears when the player can afford a customization item that is still
 * locked. The fixture initialises a controller with an empty hat collection and leaves the badge's
 * object inactive. A test fills the collection, shows the badge and then changes the coins or the
 * unlocked hats in the static PlayerData.
 */
#include "ui/elements/CustomizationNotificationElement.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/core/GameObject.h"
#include "framework/utility/ObservableList.h"
#include "tests/ui/buttons/GateScene.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::ItemTier;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::RequirementType;
using Game::Scripts::Views::Elements::CustomizationNotificationElement;

// Makes an item with just an id and a tier; the premium flag and the requirement type keep their
// defaults unless a test sets them.
std::shared_ptr<HatItemData> Hat(int id, ItemTier tier) {
  auto hat = std::make_shared<HatItemData>();
  hat->Id = id;
  hat->Tier = tier;
  return hat;
}

/// A hat catalogue at the built-in tier prices (tier 2: 3,000 coins) and the customization badge, for a player
/// with 2,999 coins.
class CustomizationNotificationElementTest : public ::testing::Test {
 protected:
  CustomizationNotificationElementTest() {
    run.BringUp();
    // One coin short of the tier 2 price, so a single added coin crosses the limit.
    PlayerData::SetCurrencyAmount(2999.0f);
    controller = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    hats = std::make_shared<CustomizationItemCollection>();
    // The fixture and the controller share this collection, so items that a test assigns after
    // Initialize are still seen by the controller.
    controller->HatCollection = hats;
    controller->Initialize();
    engine::GameObject* object = engine::GameObject::Create("CustomizationBadge");
    object->SetActive(false);
    badge = object->AddComponent<CustomizationNotificationElement>();
  }
  void Show() { badge->GetGameObject().SetActive(true); }

  ui_buttons_test::GateRun run;
  CustomizationController* controller = nullptr;
  std::shared_ptr<CustomizationItemCollection> hats;
  CustomizationNotificationElement* badge = nullptr;
};

TEST_F(CustomizationNotificationElementTest, TheBadgeShowsOnceTheCoinsReachAnItemsTierPrice) {
  hats->Items = {Hat(7, ItemTier::Tier2)};
  Show();
  EXPECT_FALSE(badge->IsShown());
  PlayerData::SetCurrencyAmount(3000.0f);
  EXPECT_TRUE(badge->IsShown()) << "a price equal to the coins is affordable";
  PlayerData::UnlockedHats().Add(7);
  // The coins change again after the unlock, so the badge evaluates with the hat already owned:
  // 3,001 would cover the price, yet nothing is left to buy.
  PlayerData::SetCurrencyAmount(3001.0f);
  EXPECT_FALSE(badge->IsShown()) << "an unlocked item does not count";
}

TEST_F(CustomizationNotificationElementTest, PremiumItemsAndLevelItemsWithoutLootboxesNeverCount) {
  auto premium = Hat(8, ItemTier::Tier1);
  premium->IsPremiumItem = true;
  auto byLevel = Hat(9, ItemTier::Tier1);
  byLevel->RequirementType = RequirementType::Level;
  // Both items are in the catalogue together, so the badge staying hidden shows that neither of
  // them counts.
  hats->Items = {premium, byLevel};
  Show();
  EXPECT_FALSE(badge->IsShown());
}

}  // namespace
