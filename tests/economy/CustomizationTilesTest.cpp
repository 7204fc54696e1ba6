/*
 * Checks the purchase side of two kinds of shop tile, CustomizationTestElement and
 * FullPurchaseCustomizationItem. The fixture brings a player up without any hats, makes tiles for
 * a given item and records the static Bought and CanontBuy events by name. Tests set the coins,
 * press buy and compare the coins, the owned and equipped hat, the events and the views. The two
 * tiles differ when coins are short: the first disables its buy button, while the second leaves it
 * active and answers a press with a popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenManagers.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/CustomizationTestElement.h"
#include "economy/FullPurchaseCustomizationItem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/navigation/PopupManager.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::GameFieldItemData;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::CustomizationBaseElement;
using Game::Scripts::Views::Elements::CustomizationTestElement;
using Game::Scripts::Views::Elements::FullPurchaseCustomizationItem;

// Tests use one coin less than this as the nearest amount that must be refused. The expected price
// text "3,000" is written out in two tests and has to change along with it.
constexpr int kPrice = 3000;

// Sets just the id. The item's kind stays at whatever its class gives it, and Dress passes that on
// to the tile.
template <class T>
std::shared_ptr<T> Item(int id) {
  auto item = std::make_shared<T>();
  item->Id = id;
  return item;
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  engine::ui::RectTransform::Of(*child);
  return *child;
}

/// A player brought up offline with hats 1 and 7 in the catalogue, neither owned, and a tile for each kind made
/// as the screen's template would make it.
class CustomizationTilesTest : public ::testing::Test {
 protected:
  CustomizationTilesTest() {
    customization = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    auto hats = std::make_shared<CustomizationItemCollection>();
    hats->Items = {Item<HatItemData>(1), Item<HatItemData>(7)};
    customization->HatCollection = hats;
    run.BringUp();
    // Done after the player is brought up, so that hats owned from the start are removed. Hat 1 is
    // then equipped, which gives the tests a known value to find unchanged when a purchase is
    // refused.
    PlayerData::UnlockedHats().Clear();
    PlayerData::SetCurrentHat(1);
    // Both handlers append to one list, so a test sees the order and number of events and not
    // merely that one occurred.
    tokens.push_back(CustomizationBaseElement::Bought().Subscribe([this](auto*) { heard.push_back("Bought"); }));
    tokens.push_back(CustomizationBaseElement::CanontBuy().Subscribe([this](auto*) { heard.push_back("CanontBuy"); }));
  }

  CustomizationTestElement& TestTile(std::shared_ptr<const CustomizationItemData> item) {
    engine::GameObject& root = *engine::GameObject::Create("Tile");
    engine::ui::RectTransform::Of(root);
    auto* tile = root.AddComponent<CustomizationTestElement>();
    tile->SelectedContainer = &Child(root, "Selected");
    tile->LockedContainer = &Child(root, "Locked");
    tile->EquipContainer = &Child(root, "Equip");
    tile->BuyContainer = &Child(root, "Buy");
    tile->EquippedIconObject = &Child(root, "Equipped");
    // The button, the images and the price sit inside the buy container, so they disappear
    // together with it. The requirement text belongs to the locked container in the same way.
    tile->BuyButton = Child(*tile->BuyContainer, "BuyButton").AddComponent<ButtonElement>();
    tile->BlackenedImage = Child(*tile->BuyContainer, "Blackened").AddComponent<engine::ui::Image>();
    tile->BuyButtonShadowImage = Child(*tile->BuyContainer, "Shadow").AddComponent<engine::ui::Image>();
    tile->RequirementText = Child(*tile->LockedContainer, "Requirement").AddComponent<engine::ui::Text>();
    tile->PriceText = Child(*tile->BuyContainer, "Price").AddComponent<engine::ui::Text>();
    Dress(*tile, std::move(item));
    return *tile;
  }

  // This tile is given no locked container, blackened image or shadow, as the tests do not look at
  // any of these on it.
  FullPurchaseCustomizationItem& FullTile(std::shared_ptr<const CustomizationItemData> item) {
    engine::GameObject& root = *engine::GameObject::Create("FullTile");
    engine::ui::RectTransform::Of(root);
    auto* tile = root.AddComponent<FullPurchaseCustomizationItem>();
    tile->SelectedContainer = &Child(root, "Selected");
    tile->EquipContainer = &Child(root, "Equip");
    tile->BuyContainer = &Child(root, "Buy");
    tile->EquippedIcon = &Child(root, "Equipped");
    tile->BuyButton = Child(*tile->BuyContainer, "BuyButton").AddComponent<ButtonElement>();
    tile->PriceText = Child(*tile->BuyContainer, "Price").AddComponent<engine::ui::Text>();
    Dress(*tile, std::move(item));
    return *tile;
  }

  static void Dress(CustomizationBaseElement& tile, std::shared_ptr<const CustomizationItemData> item) {
    tile.Id = item->Id;
    tile.CustomizationType = item->ItemType;
    tile.Cost = kPrice;
    // The move must stay last. The lines above read through the pointer, which is null once it has
    // been moved from.
    tile.ItemData = std::move(item);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  CustomizationController* customization = nullptr;
  std::vector<std::string> heard;
  // Declared after the list of heard events, so the tokens go first when the fixture is destroyed.
  std::vector<engine::Subscription> tokens;
};

TEST_F(CustomizationTilesTest, TheBuyButtonFollowsWhetherTheCoinsCoverThePrice) {
  PlayerData::SetCurrencyAmount(kPrice - 1);
  CustomizationTestElement& tile = TestTile(Item<HatItemData>(7));
  tile.ToggleBuyContainer(true);
  EXPECT_TRUE(tile.BuyContainer->ActiveSelf());
  EXPECT_EQ(tile.PriceText->GetText(), "3,000");
  EXPECT_FALSE(tile.BuyButton->IsInteractable());
  EXPECT_TRUE(tile.BlackenedImage->GetGameObject().ActiveSelf());
  EXPECT_FALSE(tile.BuyButtonShadowImage->GetGameObject().ActiveSelf());

  // The tile is not touched between this line and the checks, so it must be listening to the coin
  // count itself. Having exactly the price, 3000, is enough.
  PlayerData::SetCurrencyAmount(kPrice);
  EXPECT_TRUE(tile.BuyButton->IsInteractable()) << "one more coin is heard at once";
  EXPECT_FALSE(tile.BlackenedImage->GetGameObject().ActiveSelf());
  EXPECT_TRUE(tile.BuyButtonShadowImage->GetGameObject().ActiveSelf());
}

TEST_F(CustomizationTilesTest, BuyingChargesThePriceOwnsAndEquipsInOneSaveOnlyWhenTheCoinsCoverIt) {
  // The int prices may be put into these float fields inside braces because kPrice is a constant
  // and 2999 and 3000 are exact as floats; with a runtime value this would be a narrowing error.
  struct Case {
    float coins;
    float coinsAfter;
    bool owned;
    std::vector<std::string> heard;
  };
  // With 2999 coins nothing changes and CanontBuy is heard. With 3000 the coins drop to 0, hat 7
  // is owned and equipped, and Bought is heard.
  for (const Case& c : {Case{kPrice - 1, kPrice - 1, false, {"CanontBuy"}}, Case{kPrice, 0, true, {"Bought"}}}) {
    PlayerData::UnlockedHats().Clear();
    PlayerData::SetCurrentHat(1);
    PlayerData::SetCurrencyAmount(c.coins);
    heard.clear();
    CustomizationTestElement& tile = TestTile(Item<HatItemData>(7));
    // Taken after the setup above, so just the saves made by the click are counted. One save for
    // coins and hat together means that neither can be stored without the other.
    const int flushes = run.store->FlushCount();
    tile.OnBuyClicked();
    EXPECT_EQ(PlayerData::CurrencyAmount(), c.coinsAfter) << c.coins;
    EXPECT_EQ(PlayerData::UnlockedHats().Contains(7), c.owned) << c.coins;
    EXPECT_EQ(PlayerData::CurrentHat(), c.owned ? 7 : 1) << c.coins;
    EXPECT_EQ(tile.Unlocked, c.owned);
    EXPECT_EQ(heard, c.heard) << c.coins;
    EXPECT_EQ(run.store->FlushCount(), flushes + (c.owned ? 1 : 0)) << "coins and owned id in one save";
    if (c.owned) {
      EXPECT_TRUE(tile.SelectedContainer->ActiveSelf());
      EXPECT_TRUE(tile.EquippedIconObject->ActiveSelf());
      EXPECT_FALSE(tile.BuyContainer->ActiveSelf());
    }
  }
}

TEST_F(CustomizationTilesTest, AStadiumOrEnvironmentTileShowsNoBuyViewAndNeverCharges) {
  // Ten times the price, so a refusal below must come from the item's kind and not from a lack of
  // coins.
  PlayerData::SetCurrencyAmount(10 * kPrice);
  auto environment = Item<HatItemData>(9);
  // A hat item relabelled as an environment: the tile goes by the kind stored in the item, not by
  // its class.
  environment->ItemType = CustomizationTypes::Environment;
  for (std::shared_ptr<CustomizationItemData> item :
       std::vector<std::shared_ptr<CustomizationItemData>>{Item<GameFieldItemData>(7), environment}) {
    heard.clear();
    CustomizationTestElement& tile = TestTile(item);
    tile.ToggleBuyContainer(true);
    EXPECT_FALSE(tile.BuyContainer->ActiveSelf());
    tile.OnBuyClicked();
    FullPurchaseCustomizationItem& full = FullTile(item);
    full.ToggleBuyContainer(true);
    EXPECT_FALSE(full.BuyContainer->ActiveSelf());
    full.OnBuyClicked();
    EXPECT_EQ(PlayerData::CurrencyAmount(), 10 * kPrice);
    // One refusal from each of the two tiles.
    EXPECT_EQ(heard, (std::vector<std::string>{"CanontBuy", "CanontBuy"}));
    EXPECT_FALSE(tile.Unlocked || full.Unlocked);
  }
}

TEST_F(CustomizationTilesTest, AFullPurchaseTileShortOfCoinsKeepsItsButtonAndRefuses) {
  PlayerData::SetCurrencyAmount(kPrice - 1);
  FullPurchaseCustomizationItem& tile = FullTile(Item<HatItemData>(7));
  tile.ToggleBuyContainer(true);
  EXPECT_TRUE(tile.BuyContainer->ActiveSelf());
  EXPECT_EQ(tile.PriceText->GetText(), "3,000");
  // Contrast with the other tile, whose button is disabled at the same 2999 coins: here it has to
  // stay usable, because pressing it is what leads to the coin offer.
  EXPECT_TRUE(tile.BuyButton->IsInteractable());
  // Installed before the click and kept until the end of the test, because the refusal queues its
  // popup there and the queue is inspected afterwards.
  const auto managers = Game::Zintar::Content::InstallScreenManagers();
  tile.OnBuyClicked();
  EXPECT_EQ(heard, std::vector<std::string>{"CanontBuy"});
  EXPECT_TRUE(managers.Popups->ExistsInQueue("NotEnoughCoinsPopup")) << "the coin offer is queued";
  EXPECT_EQ(PlayerData::CurrencyAmount(), kPrice - 1);
  EXPECT_FALSE(PlayerData::UnlockedHats().Contains(7));
}

TEST_F(CustomizationTilesTest, WithoutATranslationTheLockReadsTheLevel) {
  CustomizationTestElement& tile = TestTile(Item<HatItemData>(7));
  // The level is set before the lock is shown, as the text is read right after that call.
  tile.Level = 5;
  tile.ToggleLockContainer(true);
  EXPECT_TRUE(tile.LockedContainer->ActiveSelf());
  EXPECT_EQ(tile.RequirementText->GetText(), "LVL 5");
}

}  // namespace
