/*
 * Builds the customization screen, the two kinds of item tile and the pack card as templates. Each
 * builder creates the child objects, stores references to them in the element or view on the root,
 * and hides the parts that must not show before that element has decided its state. Both tile
 * kinds get their common parts from AddTileParts, and the panel builds its two lists with AddList.
 * The panel also keeps the addresses of the tile and card templates, which it can do because all
 * four templates are function-local statics.
 */
#include "content/CustomizationPanelTemplates.h"

#include <string>
#include <utility>

#include "content/PlayerModelRig.h"
#include "content/ScreenParts.h"
#include "economy/CustomizationPackDisplayerElement.h"
#include "economy/CustomizationPanel.h"
#include "economy/CustomizationTestElement.h"
#include "economy/FullPurchaseCustomizationItem.h"
#include "economy/UpgradeToggleElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/widgets/QelToggleGroup.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
namespace elements = ::Game::Scripts::Views::Elements;
using ::Game::Scripts::Models::CustomizationTypes;
using ::Game::Scripts::Views::Panels::CustomizationPanel;
using engine::GameObject;
using engine::ui::Vector2;

// Offsets inside a tile count from its centre, so it reaches from -450 to 450. In the 940 wide
// list that leaves 20 free on either side.
constexpr Vector2 kTileSize{900.0f, 170.0f};
constexpr Vector2 kCardSize{900.0f, 420.0f};
// Centred on kListY, a list reaches from 300 above the screen's centre to 420 below it.
constexpr Vector2 kListSize{940.0f, 720.0f};
constexpr Vector2 kTabSize{170.0f, 90.0f};
constexpr float kTabSpacing = 8.0f;
// Centred on kModelX, the view spans 50 to 440 from the left edge. On a canvas 1920 wide the list
// starts at 490, and 245 is the middle of that room.
constexpr Vector2 kModelSize{390.0f, 520.0f};
/// The model stands in the middle of the room left of the list.
constexpr float kModelX = 245.0f;
constexpr float kListY = -60.0f;
constexpr engine::Color kBackdropColor{0.07f, 0.12f, 0.22f, 1.0f};
constexpr engine::Color kTileColor{0.13f, 0.2f, 0.36f, 1.0f};
constexpr engine::Color kMarkColor{1.0f, 0.84f, 0.3f, 1.0f};
constexpr engine::Color kDarkColor{0.0f, 0.0f, 0.0f, 0.5f};

// Returns the object it was given, so it can wrap the call that creates a part.
GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

/// A scrolling column whose content grows with its children.
engine::ui::ScrollRect& AddList(GameObject& root, const char* name, float spacing) {
  GameObject& list = parts::Centred(root, name, {0.0f, kListY}, kListSize);
  // The image is the mask's shape and, as a raycast target, takes drags that start in the gaps
  // between the tiles. It is not drawn itself.
  parts::Paint(list, engine::Color::White()).SetRaycastTarget(true);
  list.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  auto* scroll = list.AddComponent<engine::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  GameObject& content = *GameObject::Create("Content", &list);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(content);
  // Anchors and pivot all sit at the top centre, so the content stays fixed at the top of the list
  // and grows downwards as tiles are added.
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  rect.SetSizeDelta({kListSize.x, 0.0f});
  auto* layout = content.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->SetSpacing(spacing);
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  // With control and expansion off, the layout only positions the children, and each tile or card
  // keeps the size its own template set.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  // Sets the content's height from the layout, replacing the 0 given above. Three tiles of 170
  // with spacing 16 need 542 and fit in the 720 high list; five need 914 and scroll.
  content.AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
      engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(&rect);
  return *scroll;
}

/// The tile's plate, picture, lock and selection frame, shared by both tile kinds.
void AddTileBody(GameObject& root, elements::CustomizationBaseElement& tile) {
  engine::ui::RectTransform::Of(root).SetSizeDelta(kTileSize);
  parts::Paint(root, kTileColor).SetRaycastTarget(true);
  // Makes the whole tile a button for OnClicked. The Ref is asked at each tap, so a tap does
  // nothing once it no longer yields the tile; the equip and buy listeners work the same way.
  auto* tap = root.AddComponent<elements::ButtonElement>();
  tap->CustomAction.AddPersistentListener(&tile, "OnClicked", [ref = engine::Ref<elements::CustomizationBaseElement>(&tile)] {
    if (auto* shown = ref.Get()) shown->OnClicked();
  });
  GameObject& picture = parts::Centred(root, "ItemImage", {-340.0f, 0.0f}, {140.0f, 140.0f});
  tile.ItemImage = &parts::Paint(picture, engine::Color::White());
  // The lock spans -315 to -265 across and -70 to -20 in height, so it sits on the picture's lower
  // right corner. It is created after the picture so that it is drawn over it.
  GameObject& lock = parts::Centred(root, "LockImage", {-290.0f, -45.0f}, {50.0f, 50.0f});
  tile.LockImage = &parts::Paint(lock, kDarkColor);
  tile.LockImage->SetSprite(engine::ui::Sprite{"Lock", {50.0f, 50.0f}});
}

// The frame is a strip along the tile's bottom edge rather than a border: 8 high and centred 4
// above the edge, it covers 0 to 8.
GameObject& AddSelectedFrame(GameObject& root) {
  GameObject& frame = parts::Pinned(root, "SelectedContainer", {0.5f, 0.0f}, {0.0f, 4.0f}, {kTileSize.x, 8.0f});
  parts::Paint(frame, kMarkColor);
  return Hidden(frame);
}

// The mark spans -280 to -80 and the equip and buy containers 180 to 420, so it can show beside
// either of them.
GameObject& AddEquippedMark(GameObject& root) {
  GameObject& mark = parts::Centred(root, "EquippedIcon", {-180.0f, 0.0f}, {200.0f, 60.0f});
  parts::TermText(mark, 32, "Customization/Equipped");
  return Hidden(mark);
}

GameObject& AddEquipButton(GameObject& root, elements::CustomizationBaseElement& tile) {
  // Has the same place and size as the buy container. Both start hidden, and showing both at once
  // would stack the two buttons.
  GameObject& container = parts::Centred(root, "EquipContainer", {300.0f, 0.0f}, {240.0f, 100.0f});
  elements::ButtonElement& equip = parts::CaptionButton(parts::Cover(container, "EquipButton"), parts::kGoColor,
                                                        "Customization/Equip", 36);
  equip.CustomAction.AddPersistentListener(&tile, "OnEquipClicked",
                                           [ref = engine::Ref<elements::CustomizationBaseElement>(&tile)] {
                                             if (auto* shown = ref.Get()) shown->OnEquipClicked();
                                           });
  return Hidden(container);
}

/// The buy container: the buy button with the price on it.
GameObject& AddBuyContainer(GameObject& root, elements::CustomizationBaseElement& tile, elements::ButtonElement** button,
                            engine::ui::Text** price) {
  // The container is the return value, while the button and the price text go out through the two
  // pointers. Both are written without a check, so neither may be null.
  GameObject& container = parts::Centred(root, "BuyContainer", {300.0f, 0.0f}, {240.0f, 100.0f});
  GameObject& object = parts::Cover(container, "BuyButton");
  parts::Paint(object, parts::kGoColor).SetRaycastTarget(true);
  auto* buy = object.AddComponent<elements::ButtonElement>();
  buy->SetContainer(&object);
  buy->CustomAction.AddPersistentListener(&tile, "OnBuyClicked",
                                          [ref = engine::Ref<elements::CustomizationBaseElement>(&tile)] {
                                            if (auto* shown = ref.Get()) shown->OnBuyClicked();
                                          });
  *price = &parts::PlainText(parts::Cover(object, "PriceText"), 40);
  *button = buy;
  return Hidden(container);
}

/// The body, selection frame, equipped mark, equip button and buy button both tile kinds carry; the mark goes to
/// the tile's own member for it.
template <class Tile>
void AddTileParts(GameObject& root, Tile& tile, engine::Ref<GameObject> Tile::*equippedMark) {
  // The element must already be on the root, since the listeners made here refer to it. The
  // builders therefore add it before they call this.
  AddTileBody(root, tile);
  tile.SelectedContainer = &AddSelectedFrame(root);
  tile.*equippedMark = &AddEquippedMark(root);
  tile.EquipContainer = &AddEquipButton(root, tile);
  // Plain pointers receive the button and the text first and are then assigned to the tile, so
  // AddBuyContainer need not know the type of a tile's own members.
  elements::ButtonElement* buy = nullptr;
  engine::ui::Text* price = nullptr;
  tile.BuyContainer = &AddBuyContainer(root, tile, &buy, &price);
  tile.BuyButton = buy;
  tile.PriceText = price;
}

}  // namespace

const engine::Template& CustomizationTileTemplate() {
  // Constructed on the first call and kept until the program ends, so each call returns the same
  // object and its address can be stored.
  static const engine::Template tile("CustomizationTile", [](GameObject& root) {
    auto* element = root.AddComponent<elements::CustomizationTestElement>();
    AddTileParts(root, *element, &elements::CustomizationTestElement::EquippedIconObject);
    // AddTileParts has to run first, because it sets BuyContainer. The blackened image is added
    // after the buy button and covers the container, so it darkens the button and the price; being
    // children, it and the shadow are hidden along with the container.
    GameObject& buyContainer = *element->BuyContainer.Get();
    GameObject& blackened = parts::Cover(buyContainer, "BlackenedImage");
    element->BlackenedImage = &parts::Paint(blackened, kDarkColor);
    // Centred 6 below the container's bottom edge and 12 high, the shadow lies just under the
    // button, from -12 to 0.
    GameObject& shadow = parts::Pinned(buyContainer, "ShadowImage", {0.5f, 0.0f}, {0.0f, -6.0f}, {240.0f, 12.0f});
    element->BuyButtonShadowImage = &parts::Paint(shadow, {0.0f, 0.0f, 0.0f, 0.45f});
    // Stands where the buy and equip containers stand but is 300 wide, reaching from 150 to the
    // tile's right edge at 450. It is a child of the root, not of the buy container, so it can
    // show while that one is hidden.
    GameObject& locked = parts::Centred(root, "LockedContainer", {300.0f, 0.0f}, {300.0f, 100.0f});
    element->RequirementText = &parts::PlainText(parts::Cover(locked, "RequirementText"), 30);
    Hidden(locked);
    element->LockedContainer = &locked;
  });
  return tile;
}

const engine::Template& FullPurchaseTileTemplate() {
  static const engine::Template tile("FullPurchaseTile", [](GameObject& root) {
    auto* element = root.AddComponent<elements::FullPurchaseCustomizationItem>();
    AddTileParts(root, *element, &elements::FullPurchaseCustomizationItem::EquippedIcon);
  });
  return tile;
}

const engine::Template& PackCardTemplate() {
  static const engine::Template card("PackCard", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta(kCardSize);
    parts::Paint(root, kTileColor);
    auto* element = root.AddComponent<elements::CustomizationPackDisplayerElement>();
    // A strip along the card's top edge, hidden at first, in the same colour as the tiles'
    // selection frame.
    element->OutlineImage = &parts::Paint(Hidden(parts::Pinned(root, "Outline", {0.5f, 1.0f}, {0.0f, -4.0f},
                                                               {kCardSize.x, 8.0f})),
                                          kMarkColor);
    GameObject& preview = parts::Centred(root, "PreviewButton", {-200.0f, 30.0f}, {420.0f, 320.0f});
    element->PackImage = &parts::Paint(preview, engine::Color::White());
    element->PackImage->SetRaycastTarget(true);
    // This builder adds no listener to the card's buttons. It only hands them to the element,
    // whereas the tiles' listeners are added while the tile is built.
    auto* previewButton = preview.AddComponent<elements::ButtonElement>();
    element->PreviewButton = previewButton;
    element->BallImage =
        &parts::Paint(parts::Centred(root, "BallImage", {120.0f, 100.0f}, {120.0f, 120.0f}), engine::Color::White());
    element->EquippedImage = &parts::Paint(
        Hidden(parts::Centred(root, "EquippedImage", {250.0f, 100.0f}, {120.0f, 60.0f})), kMarkColor);
    // The two lines are 50 high and centred 30 above and below the middle, which leaves 10 between
    // them and 5 at the container's top and bottom.
    GameObject& bonus = parts::Centred(root, "BonusContainer", {250.0f, 0.0f}, {360.0f, 120.0f});
    element->BonusContainer = &bonus;
    element->BonusTextUp = &parts::PlainText(parts::Centred(bonus, "BonusUp", {0.0f, 30.0f}, {360.0f, 50.0f}), 30);
    element->BonusTextDown =
        &parts::PlainText(parts::Centred(bonus, "BonusDown", {0.0f, -30.0f}, {360.0f, 50.0f}), 30);
    GameObject& buy = parts::Centred(root, "BuyButton", {250.0f, -140.0f}, {300.0f, 100.0f});
    parts::Paint(buy, parts::kGoColor).SetRaycastTarget(true);
    auto* buyButton = buy.AddComponent<elements::ButtonElement>();
    buyButton->SetContainer(&buy);
    element->BuyButton = buyButton;
    element->PriceText = &parts::PlainText(parts::Cover(buy, "PriceText"), 40);
    // Use and buy share one place and size. Use starts hidden, so a new card shows the buy button
    // until the two are switched.
    GameObject& use = parts::Centred(root, "UseButton", {250.0f, -140.0f}, {300.0f, 100.0f});
    element->UseButton = &parts::CaptionButton(use, parts::kAsideColor, "Customization/Use", 36);
    Hidden(use);
  });
  return card;
}

const engine::Template& CustomizationPanelTemplate() {
  static const engine::Template panel("CustomizationPanel", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<CustomizationPanel>();
    // Created first so that it lies behind the parts added later. As a raycast target it takes the
    // taps that miss them.
    parts::Paint(parts::Cover(root, "Backdrop"), kBackdropColor).SetRaycastTarget(true);

    // The menu's shooter, as the screen dresses it, drawn by the model rig beside the list.
    GameObject& model = parts::Pinned(root, "ModelView", {0.0f, 0.5f}, {kModelX, kListY}, kModelSize);
    auto* modelView = model.AddComponent<engine::ui::RawImage>();
    modelView->SetTexture(PlayerModelTexture());
    // The model is only a picture, so it must not take taps.
    modelView->SetRaycastTarget(false);

    // Five tabs of 170 and four gaps of 8 make 882. The 5 and the 4 are written out, so they must
    // change together with the number of entries in kTabs.
    GameObject& tabs = parts::Pinned(root, "Tabs", {0.5f, 1.0f}, {0.0f, -180.0f},
                                     {5 * kTabSize.x + 4 * kTabSpacing, kTabSize.y});
    // A row that closes up round the tabs the shop's state hides.
    auto* row = tabs.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(kTabSpacing);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* group = tabs.AddComponent<Qelvane::Utility::QelToggleGroup>();
    view->ToggleGroup = group;
    // The order here is the order of the tabs in the row and of the toggles in the group's list.
    const std::pair<CustomizationTypes, const char*> kTabs[] = {
        {CustomizationTypes::Hat, "Customization/Hats"},
        {CustomizationTypes::Jersey, "Customization/Jerseys"},
        {CustomizationTypes::Ball, "Customization/Balls"},
        {CustomizationTypes::Environment, "Customization/Environments"},
        {CustomizationTypes::Pack, "Customization/Vip"}};
    for (const auto& [kind, term] : kTabs) {
      GameObject& tab =
          parts::Centred(tabs, std::string("Tab") + std::to_string(static_cast<int>(kind)), {0.0f, 0.0f}, kTabSize);
      parts::Paint(tab, parts::kAsideColor).SetRaycastTarget(true);
      // The highlight covers the tab's plain colour and starts hidden. The caption is created
      // after it so that the text stays on top when the highlight shows.
      GameObject& active = Hidden(parts::Cover(tab, "ActiveBackGround"));
      parts::Paint(active, parts::kGoColor);
      parts::TermText(parts::Cover(tab, "Caption"), 28, term);
      auto* toggle = tab.AddComponent<engine::ui::Toggle>();
      group->ToggleList.emplace_back(toggle);
      auto* element = tab.AddComponent<elements::UpgradeToggleElement>();
      // The type is set before the listener is added, so ToggleClicked can't run from this toggle
      // on an element that doesn't know its kind.
      element->Type = kind;
      element->ActiveBackGround = &active;
      toggle->OnValueChanged().AddPersistentListener(
          element, "ToggleClicked", [ref = engine::Ref<elements::UpgradeToggleElement>(element)](bool on) {
            if (auto* shown = ref.Get()) shown->ToggleClicked(on);
          });
      // The view gets a field of its own for these two tabs. The other three are handed over only
      // through the group's list.
      if (kind == CustomizationTypes::Environment) view->EnviorementToggleElement = element;
      if (kind == CustomizationTypes::Pack) view->VipToggleElement = element;
    }

    view->ScrollRect = &AddList(root, "ItemList", 16.0f);
    // Both lists take the same place, so only one may be active. The pack list is switched off
    // here and the panel starts with the item list.
    view->PackScrollRect = &AddList(root, "PackList", 24.0f);
    view->PackScrollRect->GetGameObject().SetActive(false);
    view->CustomizableItemPrefab = &CustomizationTileTemplate();
    view->CustomizableItemPrefabRedirectToCashShop = &FullPurchaseTileTemplate();
    view->PackDisplayerPrefab = &PackCardTemplate();

    // Centred on the same point as the lists and created after them, so it would lie over the
    // items if it didn't start hidden.
    GameObject& soon = Hidden(parts::Centred(root, "ComingSoon", {0.0f, kListY}, {700.0f, 120.0f}));
    parts::TermText(soon, 60, "Customization/ComingSoon");
    view->ComingSoonGameObject = &soon;

    GameObject& bonus = parts::Pinned(root, "BonusContainer", {0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 80.0f});
    parts::Paint(bonus, parts::kGlassColor);
    view->BonusText = &parts::PlainText(parts::Cover(bonus, "BonusText"), 34);
    view->BonusContainer = &bonus;

    GameObject& home = parts::Pinned(root, "HomeButton", {0.0f, 1.0f}, {130.0f, -70.0f}, {200.0f, 100.0f});
    elements::ButtonElement& button = parts::CaptionButton(home, parts::kAsideColor, "Customization/Home", 34);
    // The Ref is asked at each press, so the button does nothing once it no longer yields the
    // panel.
    button.CustomAction.AddPersistentListener(view, "OnHomeButtonClicked", [ref = engine::Ref<CustomizationPanel>(view)] {
      if (CustomizationPanel* shown = ref.Get()) shown->OnHomeButtonClicked();
    });
  });
  return panel;
}

}  // namespace Game::Zintar::Content
