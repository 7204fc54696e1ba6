/*
 * Builds the upgrade panel, the rewarded upgrade popup and the main menu's upgrades button, and
 * lists their guided steps for the tutorial controller. Both kinds of upgrade row get their
 * picture, title and level bar from the same helpers, so a change there shows in the panel and in
 * the popup. The guided steps are built inactive next to the controls they point at, and
 * InstallTutorialSteps later finds them under the panel manager's object. Click listeners hold an
 * engine::Ref to their target and do nothing once it yields null.
 */
#include "content/UpgradeScreens.h"

#include <memory>

#include "content/CounterTemplates.h"
#include "content/ScreenParts.h"
#include "economy/RewardedUpgradeElement.h"
#include "economy/RewardedUpgradePopup.h"
#include "economy/RewardedUpgradePopupParams.h"
#include "economy/UpgradeItemListElement.h"
#include "economy/UpgradeMenuItemElement.h"
#include "economy/UpgradePanel.h"
#include "economy/UpgradePanelParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/MainMenuPanel.h"
#include "flow/TutorialController.h"
#include "framework/navigation/PanelManager.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/GameRewardedButtonElement.h"
#include "ui/buttons/LevelRequiredUpgradeButton.h"
#include "ui/elements/UpgradeNotificationElement.h"
#include "ui/tutorial/BuyShootingUpgradeTutorial.h"
#include "ui/tutorial/ClickUpgradesButtonTutorial.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
namespace elements = ::Game::Scripts::Views::Elements;
using ::Game::Scripts::Views::RewardedUpgradePopup;
using ::Game::Scripts::Views::Panels::MainMenuPanel;
using ::Game::Scripts::Views::Panels::UpgradePanel;
using engine::GameObject;
using engine::ui::Vector2;

using ScreenParts::kWindowColor;
using ScreenParts::kCloseColor;

constexpr Vector2 kRowSize{900.0f, 140.0f};
constexpr float kRowSpacing = 10.0f;
// Only sizes the list's area; it does not create rows or limit how many the list makes.
constexpr int kRowCount = 5;
/// The level bar's width before it widens at the highest level (the rows' default widened width is 353).
constexpr Vector2 kBarSize{250.0f, 26.0f};
constexpr Vector2 kBuySize{220.0f, 104.0f};
constexpr Vector2 kHandSize{140.0f, 140.0f};
/// Guided steps draw their hand above the control they lift.
constexpr int kGuideSortingOrder = elements::ClickUpgradesButtonTutorial::kCanvasSortingOrder + 5;
constexpr engine::Color kBackdropColor{0.08f, 0.1f, 0.24f, 1.0f};
constexpr engine::Color kRowColor{0.14f, 0.2f, 0.4f, 1.0f};
constexpr engine::Color kBarBackColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Color kBarFillColor{1.0f, 0.78f, 0.22f, 1.0f};
constexpr engine::Color kRewardedColor{0.62f, 0.3f, 0.85f, 1.0f};
constexpr engine::Color kBadgeColor{0.93f, 0.2f, 0.2f, 1.0f};

// Left alignment makes the row's title and description start at the same x whatever their length:
// both are 420 wide around -110, so they begin at -320, where the level bar begins too.
engine::ui::Text& LeftText(GameObject& object, int fontSize) {
  engine::ui::Text& text = parts::PlainText(object, fontSize);
  text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return text;
}

/// The upgrade's picture and title, shared by both rows.
void AddPictureAndTitle(GameObject& root, elements::UpgradeItemElement& row) {
  // Covers -435 to -335 in a row that starts at -450, leaving 15 units before the texts at -320.
  GameObject& icon = parts::Centred(root, "Icon", {-385.0f, 0.0f}, {100.0f, 100.0f});
  row.Icon = &parts::Paint(icon, engine::Color::White());
  row.Icon->SetSprite(engine::ui::Sprite{"UI/Upgrades/Speed", {100.0f, 100.0f}});
  row.Title = &LeftText(parts::Centred(root, "Title", {-110.0f, 40.0f}, {420.0f, 48.0f}), 38);
}

/// The level bar: a dark groove with the fill growing from its left end, and its "level/max" text. The bar is
/// pinned by its left end, so that it widens to the right.
engine::ui::Slider& AddLevelBar(GameObject& root, engine::ui::Text** progressText) {
  GameObject& object = parts::Centred(root, "ProgressBar", {-320.0f, -44.0f}, kBarSize);
  // With the pivot on the left end, x = -320 is where the bar starts, not its middle. At 250 wide
  // it ends at -70, and widened to 353 it ends at 33, still clear of the buy button, whose left
  // edge is at 215. With a centred pivot it would grow to both sides and run under the icon.
  engine::ui::RectTransform::Of(object).SetPivot({0.0f, 0.5f});
  parts::Paint(object, kBarBackColor);
  GameObject& fill = parts::Cover(object, "Fill");
  parts::Paint(fill, kBarFillColor);
  auto* bar = object.AddComponent<engine::ui::Slider>();
  // The slider only displays the level, so the player must not be able to drag it.
  bar->SetInteractable(false);
  bar->SetFillRect(&engine::ui::RectTransform::Of(fill));
  *progressText = &parts::PlainText(parts::Cover(object, "ProgressText"), 22);
  return *bar;
}

/// The buy button: the coin price or the free label on it; its container is what shrinks away at the top level.
elements::ButtonElement& AddBuyButton(GameObject& root, elements::UpgradeMenuItemElement& row) {
  GameObject& container = parts::Centred(root, "BuyButtonContainer", {325.0f, 0.0f}, kBuySize);
  GameObject& object = parts::Cover(container, "BuyButton");
  parts::Paint(object, parts::kGoColor).SetRaycastTarget(true);
  auto* button = object.AddComponent<elements::ButtonElement>();
  // The button fills this container, so shrinking the container takes the picture, price and free
  // label with it.
  button->SetContainer(&container);
  GameObject& price = parts::Cover(object, "PriceTextContainer");
  GameObject& coin = parts::Centred(price, "Coin", {-70.0f, 0.0f}, {48.0f, 48.0f});
  parts::Paint(coin, engine::Color::White()).SetSprite(engine::ui::Sprite{"Coin", {48.0f, 48.0f}});
  row.PriceText = &parts::PlainText(parts::Centred(price, "PriceText", {24.0f, 0.0f}, {150.0f, 60.0f}), 36);
  row.PriceTextContainer = &price;
  GameObject& free = parts::Cover(object, "FreeTextContainer");
  parts::TermText(free, 40, "Upgrades/Free");
  // The price and the free label cover the same area, so the row starts with the price alone.
  // Whoever shows one must hide the other, or the two texts overlap.
  free.SetActive(false);
  row.FreeTextContainer = &free;
  // The row handles the purchase click itself, so every row made from the template must have its
  // button bound to its own element.
  button->CustomAction.AddPersistentListener(&row, "UpgradeButtonClicked",
                                             [ref = engine::Ref<elements::UpgradeMenuItemElement>(&row)] {
                                               if (elements::UpgradeMenuItemElement* shown = ref.Get())
                                                 shown->UpgradeButtonClicked();
                                             });
  return *button;
}

// Every call returns the same template. It is shared, not returned by reference like the panel's
// and the popup's, because the list keeps it in its UpgradeItemElementPrefab field.
std::shared_ptr<const engine::Template> UpgradeMenuRowTemplate() {
  static const auto row = std::make_shared<const engine::Template>("UpgradeMenuRow", [](GameObject& root) {
    // The row has to carry its own size, since the list's layout group is told not to control the
    // width or height of its children.
    engine::ui::RectTransform::Of(root).SetSizeDelta(kRowSize);
    parts::Paint(root, kRowColor);
    auto* element = root.AddComponent<elements::UpgradeMenuItemElement>();
    AddPictureAndTitle(root, *element);
    element->Description = &LeftText(parts::Centred(root, "Description", {-110.0f, 2.0f}, {420.0f, 34.0f}), 24);
    // AddLevelBar returns the slider and hands the text back through this pointer, which is then
    // stored in the row.
    engine::ui::Text* progressText = nullptr;
    element->ProgressBar = &AddLevelBar(root, &progressText);
    element->ProgressText = progressText;
    element->BuyButton = &AddBuyButton(root, *element);
  });
  return row;
}

/// A guided step's object: covering the screen, above what the step lifts, with the pointing hand at position from
/// the anchor. Inactive until the step starts.
GameObject& AddGuide(GameObject& root, const char* name, Vector2 anchor, Vector2 handPosition, GameObject** hand) {
  // The guide is a child of the screen's root, and hand must point to a valid pointer, as it is
  // always written. Callers add the step component afterwards and fill in its fields while the
  // guide is still inactive.
  GameObject& guide = parts::Cover(root, name);
  auto* canvas = guide.AddComponent<engine::ui::Canvas>();
  // Without the override the guide would sort with its parent canvas and the order set next would
  // have no effect, leaving the hand below the lifted control.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kGuideSortingOrder);
  *hand = &parts::Pinned(guide, "Hand", anchor, handPosition, kHandSize);
  parts::Paint(**hand, engine::Color::White()).SetSprite(engine::ui::Sprite{"TutorialHand", kHandSize});
  guide.SetActive(false);
  return guide;
}

void AddRowList(GameObject& root, UpgradePanel& panel) {
  // Five rows of 140 and the four gaps of 10 between them make 5 * 140 + 4 * 10 = 740. A change to
  // the row size or the count resizes the list's area by itself.
  const float height = kRowCount * kRowSize.y + (kRowCount - 1) * kRowSpacing;
  GameObject& object = parts::Centred(root, "UpgradeItemList", {0.0f, -30.0f}, {kRowSize.x, height});
  auto* layout = object.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->SetSpacing(kRowSpacing);
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  // The layout only stacks the rows from the top. With control or forced expansion on, it would
  // stretch them, and the fixed offsets inside a row would no longer fit its edges.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  auto* list = object.AddComponent<elements::UpgradeItemListElement>();
  list->UpgradeItemElementPrefab = UpgradeMenuRowTemplate();
  panel.UpgradeItemList = list;

  GameObject* hand = nullptr;
  // The guide goes under the root, not under the list, where the layout group would stack it like
  // another row. Its hand starts at the screen's centre, and the step gets both the hand and the
  // list to find its target row.
  GameObject& guide = AddGuide(root, "BuyShootingUpgradeTutorial", {0.5f, 0.5f}, {0.0f, 0.0f}, &hand);
  auto* step = guide.AddComponent<elements::BuyShootingUpgradeTutorial>();
  step->Id = "BuyShootingUpgradeTutorial";
  step->UpgradeItemsContainer = list;
  step->HandAnimationRoot = hand;
  // The shooting-power row, second in upgrade order.
  step->TargetUpgradeIndex = 1;
}

}  // namespace

// The template is created on the first call and lives until the program ends, so the returned
// reference stays valid.
const engine::Template& UpgradePanelTemplate() {
  static const engine::Template panel(::Game::Scripts::Models::UpgradePanelParams::kContentType, [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<UpgradePanel>();
    // The backdrop covers the whole screen and takes raycasts, so a touch beside the controls
    // stops here and does not reach what lies behind the panel.
    parts::Paint(parts::Cover(root, "Backdrop"), kBackdropColor).SetRaycastTarget(true);
    PlaceCoinCounter(root, MakeCoinCounterTemplate());
    // The title and the home button are anchored to the top edge and keep their distance from it
    // at any screen height, while the list stays centred.
    parts::TermText(parts::Pinned(root, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {600.0f, 80.0f}), 60,
                    "Upgrades/Title");
    GameObject& home = parts::Pinned(root, "HomeButton", {1.0f, 1.0f}, {-130.0f, -70.0f}, {200.0f, 100.0f});
    elements::ButtonElement& button = parts::CaptionButton(home, parts::kAsideColor, "Upgrades/Home", 34);
    button.CustomAction.AddPersistentListener(view, "OnHomeButtonClicked", [ref = engine::Ref<UpgradePanel>(view)] {
      if (UpgradePanel* shown = ref.Get()) shown->OnHomeButtonClicked();
    });
    AddRowList(root, *view);
  });
  return panel;
}

// The parts stack downwards inside a window that reaches from 320 to -320: the title down to 195,
// the row from 140 to 0, the offer line from -40 to -100 and the video button from -140 to -260.
// Moving or enlarging one of them means checking its neighbours.
const engine::Template& RewardedUpgradePopupTemplate() {
  static const engine::Template popup(::Game::Scripts::Models::RewardedUpgradePopupParams::kContentType,
                                      [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<RewardedUpgradePopup>();
    constexpr Vector2 kWindowSize{960.0f, 640.0f};
    GameObject& window = parts::Centred(root, "Window", {0.0f, 0.0f}, kWindowSize);
    parts::Paint(window, kWindowColor);
    parts::TermText(parts::Centred(window, "Title", {0.0f, 240.0f}, {760.0f, 90.0f}), 54, "Upgrades/RewardedTitle");
    constexpr Vector2 kCloseSize{80.0f, 80.0f};
    // Centred at (440, 280), so its 80 units end at the window's upper right corner. The 40s are
    // half of kCloseSize and must change with it.
    GameObject& close = parts::Centred(window, "CloseButton", {kWindowSize.x / 2.0f - 40.0f, kWindowSize.y / 2.0f - 40.0f},
                                       kCloseSize);
    parts::Paint(close, kCloseColor).SetRaycastTarget(true);
    parts::PlainText(parts::Cover(close, "Cross"), 44).SetText("X");
    view->CloseButton = close.AddComponent<engine::ui::Button>();

    // The 900-wide row leaves 30 units on each side of the 960-wide window. It has no buy button,
    // since the video button below stands in for it.
    GameObject& rowObject = parts::Centred(window, "UpgradeElement", {0.0f, 70.0f}, kRowSize);
    parts::Paint(rowObject, kRowColor);
    auto* row = rowObject.AddComponent<elements::RewardedUpgradeElement>();
    AddPictureAndTitle(rowObject, *row);
    row->Description = &LeftText(parts::Centred(rowObject, "Description", {-110.0f, 2.0f}, {420.0f, 34.0f}), 24);
    engine::ui::Text* progressText = nullptr;
    row->ProgressBar = &AddLevelBar(rowObject, &progressText);
    row->ProgressText = progressText;
    view->UpgradeElement = row;

    parts::TermText(parts::Centred(window, "Offer", {0.0f, -70.0f}, {860.0f, 60.0f}), 34,
                    "Upgrades/RewardedDescription");
    GameObject& object = parts::Centred(window, "RewardedButton", {0.0f, -200.0f}, {420.0f, 120.0f});
    // Kept inactive while its components are added, so that the rewarded element has its button
    // and video source before the object becomes active at the end.
    object.SetActive(false);
    elements::ButtonElement& button = parts::CaptionButton(object, kRewardedColor, "Upgrades/RewardedButton", 44);
    auto* stock = object.AddComponent<engine::ui::Button>();
    auto* rewarded = object.AddComponent<elements::GameRewardedButtonElement>();
    rewarded->Button = &button;
    rewarded->RewardedVideoSource = "RewardedUpgrade";
    // Here the click runs from the engine's button to the rewarded element. Nothing is added to
    // CustomAction, which the other buttons use.
    stock->OnClick().AddPersistentListener(rewarded, "OnClicked",
                                           [ref = engine::Ref<elements::GameRewardedButtonElement>(rewarded)] {
                                             if (elements::GameRewardedButtonElement* offer = ref.Get())
                                               offer->OnClicked();
                                           });
    object.SetActive(true);
    view->RewardedButton = &button;
    view->RewardedButtonBehaviour = rewarded;
  });
  return popup;
}

void AddUpgradesButton(GameObject& root, MainMenuPanel& menu) {
  constexpr Vector2 kAnchor{0.5f, 0.0f};
  constexpr Vector2 kPosition{0.0f, 330.0f};
  GameObject& container = parts::Pinned(root, "UpgradeButtonContainer", kAnchor, kPosition, {320.0f, 100.0f});
  // Starts hidden; the menu gets this container and switches the button on through it.
  container.SetActive(false);
  GameObject& object = parts::Cover(container, "UpgradeButton");
  parts::Paint(object, parts::kAsideColor).SetRaycastTarget(true);
  auto* button = object.AddComponent<elements::ButtonElement>();
  // The button is its own container here, so what it does to its container leaves the outer one,
  // which the menu switches, untouched.
  button->SetContainer(&object);
  // The caption names the required level until the gate opens, then the button's own word.
  engine::ui::Text& caption = parts::PlainText(parts::Cover(object, "Caption"), 36);
  button->CustomAction.AddPersistentListener(&menu, "OnUpgradeButtonClicked", [ref = engine::Ref<MainMenuPanel>(&menu)] {
    if (MainMenuPanel* shown = ref.Get()) shown->OnUpgradeButtonClicked();
  });
  auto* gate = object.AddComponent<elements::LevelRequiredUpgradeButton>();
  gate->Button = button;
  gate->RequiredLevelText = &caption;

  // Anchored to the button's upper right corner and placed under the button, so the badge moves
  // and hides with it.
  GameObject& dot = parts::Pinned(object, "UpgradeBadge", {1.0f, 1.0f}, {-12.0f, -12.0f}, {36.0f, 36.0f});
  auto* badge = dot.AddComponent<elements::UpgradeNotificationElement>();
  badge->NotificationImage = &parts::Paint(dot, kBadgeColor);
  badge->Button = button;
  menu.UpgradeButtonContainer = &container;

  GameObject* hand = nullptr;
  // Uses the button's own anchor, so the hand keeps its place beside the button on every screen
  // size: (0 + 120, 330 - 60) = (120, 270) from the bottom centre. It is built under the root,
  // since inside the container it could not show while the container is off.
  GameObject& guide =
      AddGuide(root, "ClickUpgradesButtonTutorial", kAnchor, {kPosition.x + 120.0f, kPosition.y - 60.0f}, &hand);
  auto* step = guide.AddComponent<elements::ClickUpgradesButtonTutorial>();
  step->Id = "ClickUpgradesButtonTutorial";
  step->TargetButtonLayoutZero = button;
  step->LayoutZeroHandAnim = hand;
}

// The order of the two searches is the order of the steps. Each call appends, so a second call
// would list both steps twice.
void InstallTutorialSteps(::Game::Scripts::Controllers::TutorialController& tutorials,
                          Qelvane::Plugins::QelNavigation::PanelManager& panels) {
  const GameObject& screens = panels.GetGameObject();
  // The true includes inactive objects, which is needed because the guides are built inactive. A
  // step that is not found is left out without a message.
  if (auto* step = screens.GetComponentInChildren<elements::ClickUpgradesButtonTutorial>(true))
    tutorials.Tutorials.emplace_back(step);
  if (auto* step = screens.GetComponentInChildren<elements::BuyShootingUpgradeTutorial>(true))
    tutorials.Tutorials.emplace_back(step);
}

}  // namespace Game::Zintar::Content
