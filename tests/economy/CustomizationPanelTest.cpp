/*
 * Opens a CustomizationPanel on its various tabs and checks which tiles, cards, tabs and bonus it
 * shows. The fixture sets up the catalogues, the shop and the player's owned balls first, and then
 * builds the panel by hand from the same parts its template would supply. Each test goes through
 * Open with the wanted kind; the panel then fills its item or pack list, and the tests read the
 * resulting elements back. Results also depend on shared static state, namely the shop's
 * IsInitialized flag and PlayerData.
 */
#include "economy/CustomizationPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/CustomizationPanelParams.h"
#include "economy/CustomizationTestElement.h"
#include "economy/PremiumShopController.h"
#include "economy/UpgradeToggleElement.h"
#include "economy/VipItems.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/utility/ObservableList.h"
#include "framework/widgets/QelToggleGroup.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CustomizationController;
using Game::Scripts::Controllers::CustomizationItemCollection;
using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::BallItemData;
using Game::Scripts::Models::CustomizationItemData;
using Game::Scripts::Models::CustomizationPanelParams;
using Game::Scripts::Models::CustomizationTypes;
using Game::Scripts::Models::HatItemData;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Models::VipPackData;
using Game::Scripts::Views::Elements::CustomizationBaseElement;
using Game::Scripts::Views::Elements::CustomizationPackDisplayerElement;
using Game::Scripts::Views::Elements::CustomizationTestElement;
using Game::Scripts::Views::Elements::UpgradeToggleElement;
using Game::Scripts::Views::Panels::CustomizationPanel;

// Returns a mutable item, unlike the catalogue, which holds const ones; the pointer converts when
// it is passed to Collection.
template <class T>
std::shared_ptr<T> Item(int id, bool premium = false) {
  auto item = std::make_shared<T>();
  item->Id = id;
  item->IsPremiumItem = premium;
  return item;
}

// Takes base-class pointers, so a braced list of hats or balls converts item by item. The list is
// moved into the collection, and its order becomes the order of the tiles.
std::shared_ptr<CustomizationItemCollection> Collection(std::vector<std::shared_ptr<const CustomizationItemData>> items) {
  auto collection = std::make_shared<CustomizationItemCollection>();
  collection->Items = std::move(items);
  return collection;
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  engine::ui::RectTransform::Of(*child);
  return *child;
}

/// A list whose content the tiles go under.
engine::ui::ScrollRect& List(engine::GameObject& parent, const char* name) {
  // The nesting is list, then viewport, then content. Tiles go under the content, which is also
  // what moves when the list is scrolled.
  engine::GameObject& object = Child(parent, name);
  auto* list = object.AddComponent<engine::ui::ScrollRect>();
  engine::GameObject& viewport = Child(object, "Viewport");
  list->SetViewport(&engine::ui::RectTransform::Of(viewport));
  list->SetContent(&engine::ui::RectTransform::Of(Child(viewport, "Content")));
  return *list;
}

/// Hats 1, 2 and premium 3, balls 0, 1 and 2; the shop's catalogue holds one Japanese pack with a shooting bonus.
/// The screen is built as its template lays it out, with a test tile and a pack card template.
class CustomizationPanelTest : public ::testing::Test {
 protected:
  // The two builder functions describe what an instance of each template consists of. The tile
  // gets its five containers but no texts or buttons, so the panel has to work with those unset;
  // the card gets no views at all.
  CustomizationPanelTest()
      : tileTemplate("Tile",
                     [](engine::GameObject& root) {
                       engine::ui::RectTransform::Of(root);
                       auto* tile = root.AddComponent<CustomizationTestElement>();
                       tile->SelectedContainer = &Child(root, "Selected");
                       tile->LockedContainer = &Child(root, "Locked");
                       tile->EquipContainer = &Child(root, "Equip");
                       tile->BuyContainer = &Child(root, "Buy");
                       tile->EquippedIconObject = &Child(root, "Equipped");
                     }),
        cardTemplate("Card", [](engine::GameObject& root) {
          engine::ui::RectTransform::Of(root);
          root.AddComponent<CustomizationPackDisplayerElement>();
        }) {
    customization = engine::GameObject::Create("Customization")->AddComponent<CustomizationController>();
    customization->HatCollection =
        Collection({Item<HatItemData>(1), Item<HatItemData>(2), Item<HatItemData>(3, true)});
    customization->BallCollection = Collection({Item<BallItemData>(0), Item<BallItemData>(1), Item<BallItemData>(2)});
    shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    auto catalogue = std::make_shared<VipItems>();
    auto pack = std::make_shared<VipPackData>();
    pack->PackId = "zintar_eq_jp";
    pack->SetBonuses.ShootingPowerBonus = 0.1f;
    catalogue->RegionalDictionary = {{"JP", pack}};
    shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
    // Stored before the player is brought up, so start-up can already read the region under which
    // the catalogue lists its one pack.
    run.store->SetString("PlayerRegion", "JP");
    run.BringUp();
    run.sim.StepSeconds(0.5);
    // Cleared first so that nothing start-up may have granted remains. Balls 0 and 2 are then
    // owned and 2 is equipped, which leaves ball 1 as the single locked one.
    PlayerData::UnlockedBalls().Clear();
    PlayerData::UnlockedBalls().Add(0);
    PlayerData::UnlockedBalls().Add(2);
    PlayerData::SetCurrentBall(2);
    // Built last, once the catalogues, the shop and the player's data that the panel shows are in
    // place.
    BuildPanel();
  }

  void BuildPanel() {
    engine::GameObject& root = *engine::GameObject::Create("CustomizationPanel");
    engine::ui::RectTransform::Of(root);
    panel = root.AddComponent<CustomizationPanel>();
    engine::GameObject& tabs = Child(root, "Tabs");
    auto* group = tabs.AddComponent<Qelvane::Utility::QelToggleGroup>();
    panel->ToggleGroup = group;
    // The order of this list fixes the tab positions: Hat 0, Jersey 1, Ball 2, Environment 3, Pack
    // 4. SelectToggle(0) relies on it to reach the hats. The number in a tab's name is the enum
    // value, which need not equal the position.
    for (CustomizationTypes kind : {CustomizationTypes::Hat, CustomizationTypes::Jersey, CustomizationTypes::Ball,
                                    CustomizationTypes::Environment, CustomizationTypes::Pack}) {
      engine::GameObject& tab = Child(tabs, "Tab" + std::to_string(static_cast<int>(kind)));
      tab.AddComponent<engine::ui::Toggle>()->SetGroup(group);
      auto* element = tab.AddComponent<UpgradeToggleElement>();
      element->Type = kind;
      if (kind == CustomizationTypes::Environment) panel->EnviorementToggleElement = element;
      if (kind == CustomizationTypes::Pack) panel->VipToggleElement = element;
    }
    panel->ScrollRect = &List(root, "Items");
    panel->PackScrollRect = &List(root, "Packs");
    // Both prefab slots get the same template, so whichever one the panel picks, the tile is a
    // CustomizationTestElement. The cast in AsTest depends on this.
    panel->CustomizableItemPrefab = &tileTemplate;
    panel->CustomizableItemPrefabRedirectToCashShop = &tileTemplate;
    panel->PackDisplayerPrefab = &cardTemplate;
    panel->ComingSoonGameObject = &Child(root, "ComingSoon");
    panel->BonusContainer = &Child(root, "Bonus");
    panel->BonusText = Child(*panel->BonusContainer, "BonusText").AddComponent<engine::ui::Text>();
  }

  void Open(CustomizationTypes kind) {
    // The parameters are held as a pointer to their base class, the form in which they are handed
    // to the panel.
    const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> params =
        std::make_shared<CustomizationPanelParams>(kind, 1.0f);
    panel->Open(params);
  }

  // Keeps the order of the panel's own element list, so the comparisons check the order of the
  // tiles as well as their ids.
  std::vector<int> TileIds() const {
    std::vector<int> ids;
    for (const CustomizationBaseElement* tile : panel->CustomizationElements) ids.push_back(tile->Id);
    return ids;
  }

  static const CustomizationTestElement& AsTest(const CustomizationBaseElement* tile) {
    // An unchecked cast: a tile made from a template of another class would make this undefined
    // behaviour.
    return *static_cast<const CustomizationTestElement*>(tile);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  // The panel stores the addresses of both templates, so they are members of the fixture rather
  // than locals of BuildPanel.
  engine::Template tileTemplate;
  engine::Template cardTemplate;
  // Plain pointers to components that were added to game objects; the fixture does not delete
  // them.
  CustomizationController* customization = nullptr;
  PremiumShopController* shop = nullptr;
  CustomizationPanel* panel = nullptr;
};

TEST_F(CustomizationPanelTest, TheVipTabIsShownExactlyWhileTheShopIsUpAndTheEnvironmentTabOtherwise) {
  // Up, down and up again on one panel, so both directions of the switch are covered and a tab
  // hidden once must be able to return.
  for (bool shopUp : {true, false, true}) {
    PremiumShopController::IsInitialized = shopUp;
    Open(CustomizationTypes::Hat);
    EXPECT_EQ(panel->VipToggleElement->GetGameObject().ActiveSelf(), shopUp);
    EXPECT_EQ(panel->EnviorementToggleElement->GetGameObject().ActiveSelf(), !shopUp);
    EXPECT_EQ(panel->LastCustomizationTypes(), CustomizationTypes::Hat);
    panel->Close();
  }
  // The loop ends with the shop up, so the environment tab at position 3 is hidden while Pack
  // stays at 4. Counting just the visible tabs would give 3 and land on Environment.
  Open(CustomizationTypes::Pack);
  EXPECT_EQ(panel->LastCustomizationTypes(), CustomizationTypes::Pack) << "a hidden tab does not shift the others";
  EXPECT_EQ(panel->PackDisplayerElements.size(), 1u);
  // The two lists take turns: opening the pack tab shows the pack list and hides the item list.
  EXPECT_TRUE(panel->PackScrollRect->GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel->ScrollRect->GetGameObject().ActiveSelf());
}

TEST_F(CustomizationPanelTest, TheBallTabListsTheBallsWithTheEquippedOneSelectedAndMarked) {
  Open(CustomizationTypes::Ball);
  ASSERT_EQ(TileIds(), (std::vector<int>{0, 1, 2}));
  // Traced by id: 0 is owned but plain, 1 is locked and on sale, 2 is owned, selected and marked
  // as equipped.
  for (const CustomizationBaseElement* tile : panel->CustomizationElements) {
    const CustomizationTestElement& shown = AsTest(tile);
    EXPECT_EQ(shown.SelectedContainer->ActiveSelf(), tile->Id == 2) << tile->Id;
    EXPECT_EQ(shown.EquippedIconObject->ActiveSelf(), tile->Id == 2) << tile->Id;
    EXPECT_EQ(tile->Unlocked, tile->Id != 1) << tile->Id;
    EXPECT_EQ(shown.BuyContainer->ActiveSelf(), tile->Id == 1) << "only the ball not owned is offered";
  }
}

// Hat 3 is the premium one of the three, so it gets no tile, and no gap or placeholder is left for
// it.
TEST_F(CustomizationPanelTest, APremiumItemGetsNoTile) {
  Open(CustomizationTypes::Hat);
  EXPECT_EQ(TileIds(), (std::vector<int>{1, 2}));
}

TEST_F(CustomizationPanelTest, TappingAnOwnedTileTriesItOnAndOffersItsEquipButton) {
  Open(CustomizationTypes::Ball);
  // For the balls a tile's position happens to equal its id, since the catalogue lists 0, 1 and 2
  // in that order.
  CustomizationBaseElement* owned = panel->CustomizationElements[0];
  owned->OnClicked();
  EXPECT_EQ(PlayerData::TryBallId(), 0) << "tried on, not equipped";
  EXPECT_EQ(PlayerData::CurrentBall(), 2);
  EXPECT_TRUE(AsTest(owned).SelectedContainer->ActiveSelf());
  EXPECT_TRUE(AsTest(owned).EquipContainer->ActiveSelf());
  // Ball 2 is still equipped but loses the selection, so selected and equipped are separate
  // states.
  EXPECT_FALSE(AsTest(panel->CustomizationElements[2]).SelectedContainer->ActiveSelf());

  // Tapping the locked tile must also withdraw the equip button that the previous tap gave to ball
  // 0.
  CustomizationBaseElement* locked = panel->CustomizationElements[1];
  locked->OnClicked();
  EXPECT_FALSE(AsTest(locked).EquipContainer->ActiveSelf()) << "a locked tile offers no equip button";
  EXPECT_FALSE(AsTest(owned).EquipContainer->ActiveSelf());
}

TEST_F(CustomizationPanelTest, TheBonusShowsOnlyForAnEquippedPackTheCatalogueKnows) {
  struct Case {
    const char* pack;
    bool shown;
    bool logged;
  };
  // The unknown pack has to come last. The recorder keeps its entries from case to case, so its
  // warning would still be found in any case run after it, and those expect none.
  for (const Case& c : {Case{"", false, false}, Case{"zintar_eq_jp", true, false}, Case{"zintar_gone", false, true}}) {
    PlayerData::SetCurrentPack(c.pack);
    Open(CustomizationTypes::Hat);
    EXPECT_EQ(panel->BonusContainer->ActiveSelf(), c.shown) << c.pack;
    EXPECT_EQ(recorder.Contains(engine::LogType::Warning, "zintar_gone"), c.logged) << c.pack;
    panel->Close();
  }
}

TEST_F(CustomizationPanelTest, LeavingTheVipTabHidesThePackListAndPutsItBack) {
  PremiumShopController::IsInitialized = true;
  Open(CustomizationTypes::Pack);
  // Stands for a player who has scrolled down the packs; without it the check of the start
  // position below could pass with nothing having been put back.
  panel->PackScrollRect->Content()->SetAnchoredPosition({0.0f, 500.0f});
  panel->ToggleGroup->SelectToggle(0);
  EXPECT_EQ(panel->LastCustomizationTypes(), CustomizationTypes::Hat);
  EXPECT_FALSE(panel->PackScrollRect->GetGameObject().ActiveSelf());
  EXPECT_TRUE(panel->ScrollRect->GetGameObject().ActiveSelf());
  EXPECT_EQ(panel->PackScrollRect->Content()->AnchoredPosition().y, CustomizationPanel::kPackContentStartY);
  // Leaving the tab also empties the list of cards, and the item list is filled with the hats in
  // the same step.
  EXPECT_TRUE(panel->PackDisplayerElements.empty());
  EXPECT_EQ(TileIds(), (std::vector<int>{1, 2}));
}

}  // namespace
