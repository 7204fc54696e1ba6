/*
 * Builds the leagues popup, its loading overlay and two player cards as templates and registers an
 * instance of each with a navigation manager. Small helpers make the parts the screens share: the
 * window, the close button and the card's label lines. Both cards go through FillCard, which works
 * on the base view, and the upgrades card then adds its list to the window made there. The popup
 * keeps pointers to separate tab and panel templates. InstallLeagueScreens is the entry point: it
 * instantiates the four screens under their managers.
 */
#include "content/LeagueScreens.h"

#include <memory>
#include <string>

#include "content/LeaderboardTemplates.h"
#include "content/PlayerModelRig.h"
#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/widgets/QelToggleGroup.h"
#include "framework/widgets/TabControl.h"
#include "framework/widgets/TabItem.h"
#include "leagues/LeaderboardElement.h"
#include "leagues/LeaderboardLoadingOverlay.h"
#include "leagues/LeaderboardPopup.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeaderboardToggleElement.h"
#include "leagues/PlayerInfoOverlay.h"
#include "leagues/UpgradesPlayerInfoOverlay.h"
#include "economy/UpgradeItemElement.h"
#include "economy/UpgradeItemListElement.h"
#include "ui/elements/LoadingDotBehaviour.h"

namespace Game::Zintar::Content {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
namespace parts = ScreenParts;
namespace elements = ::Game::Scripts::Views::Elements;
namespace views = ::Game::Scripts::Views;
using engine::GameObject;
using engine::ui::Vector2;

using ScreenParts::kCloseColor;

constexpr engine::Color kWindowColor{0.09f, 0.16f, 0.3f, 0.97f};
constexpr engine::Color kWindowEdgeColor{0.36f, 0.55f, 0.92f, 1.0f};
constexpr engine::Color kTabColor{0.16f, 0.27f, 0.5f, 1.0f};
constexpr engine::Color kActiveTabColor{0.95f, 0.62f, 0.1f, 1.0f};
/// Fits a 1280 × 720 landscape screen (1920 × 1080 units) and a portrait one (1080 units across).
constexpr Vector2 kPopupWindowSize{1000.0f, 1000.0f};
constexpr Vector2 kTabSize{300.0f, 80.0f};
// The height is six and a half row steps, 6.5 × 98 = 637, so an unscrolled table shows six full
// rows and the upper 49 units of a seventh.
constexpr Vector2 kTableSize{kLeaderboardRowSize.x, 6.5f * (kLeaderboardRowSize.y + kLeaderboardRowSpacing)};
constexpr Vector2 kCloseSize{70.0f, 70.0f};

/// A screen's window: a deep blue panel with a light edge.
GameObject& AddWindow(GameObject& root, Vector2 size) {
  // The upgrades card looks this object up by the name "Window", so the name has to stay the same
  // in both places.
  GameObject& window = parts::Centred(root, "Window", {0.0f, 0.0f}, size);
  // As a raycast target the panel takes the taps that land on it itself.
  parts::Paint(window, kWindowColor).SetRaycastTarget(true);
  auto* edge = window.AddComponent<engine::ui::Outline>();
  edge->SetEffectColor(kWindowEdgeColor);
  edge->SetEffectDistance({5.0f, 5.0f});
  return window;
}

/// A close button in the window's upper-right corner; the view shows it once the screen has opened.
engine::ui::Button* AddCloseButton(GameObject& window, Vector2 windowSize) {
  // The offset is measured from the parent's centre, so the parent must have the size passed in.
  // For a window of 1000 and a button of 70 it is 500 - 35 = 465, which sets the button flush with
  // the corner.
  GameObject& close = parts::Centred(
      window, "CloseButton", {windowSize.x / 2.0f - kCloseSize.x / 2.0f, windowSize.y / 2.0f - kCloseSize.y / 2.0f},
      kCloseSize);
  parts::Paint(close, kCloseColor).SetRaycastTarget(true);
  parts::PlainText(parts::Cover(close, "Cross"), 40).SetText("X");
  return close.AddComponent<engine::ui::Button>();
}

/// A tab of the leagues popup: an orange plate and a full caption while selected, a blue one otherwise.
const engine::Template& LeaderboardTabTemplate() {
  static const engine::Template tab("LeaderboardTab", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta(kTabSize);
    parts::Paint(root, kTabColor).SetRaycastTarget(true);
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    // The tab starts off without raising the change event, in line with the hidden orange plate
    // and the caption's off size below.
    toggle->SetIsOnWithoutNotify(false);
    GameObject& active = parts::Cover(root, "ActiveBackground");
    parts::Paint(active, kActiveTabColor);
    active.SetActive(false);
    engine::ui::Text& caption = parts::PlainText(parts::Cover(root, "Caption"), elements::LeaderboardToggleElement::kOffFontSize);
    root.AddComponent<Qelvane::QelTabControl::TabItem>();
    auto* look = root.AddComponent<elements::LeaderboardToggleElement>();
    look->ActiveBackground = &active;
    look->ActiveText = &caption;
    look->Toggle = toggle;
    // The new state passed by the event is ignored, as ToggleClicked takes no argument. The Ref
    // makes a late event harmless once the look component is gone.
    toggle->OnValueChanged().AddPersistentListener(look, "ToggleClicked",
                                                   [ref = engine::Ref<elements::LeaderboardToggleElement>(look)](bool) {
                                                     if (elements::LeaderboardToggleElement* tab = ref.Get())
                                                       tab->ToggleClicked();
                                                   });
  });
  return tab;
}

/// One tab's panel: the countdown above the table, and the notice shown in place of a table that is not ready.
const engine::Template& LeaderboardElementTemplate() {
  static const engine::Template panel("LeaderboardElement", [](GameObject& root) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(root);
    // Anchors at opposite corners with a zero size delta make the panel fill whatever container it
    // is placed in.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto* element = root.AddComponent<elements::LeaderboardElement>();
    GameObject& top = parts::Pinned(root, "TopTextContainer", {0.5f, 1.0f}, {0.0f, -35.0f}, {900.0f, 60.0f});
    element->TopTextContainer = &top;
    element->RemainingTimeText = &parts::PlainText(parts::Cover(top, "RemainingTimeText"), 34);
    // In a panel 780 high the table is moved down by 35 to make room for the countdown: its top
    // lies at 283.5 above the centre, while the countdown's box ends at 325.
    element->Scroller = &PlaceLeaderboardTable(root, {0.0f, -35.0f}, kTableSize);
    GameObject& tryAgain = parts::Centred(root, "TryAgainText", {0.0f, 0.0f}, {820.0f, 200.0f});
    parts::TermText(tryAgain, 36, "LeagueTexts/TryAgain");
    // The notice lies over the middle of the table, so it starts hidden.
    tryAgain.SetActive(false);
    element->TryAgainText = &tryAgain;
  });
  return panel;
}

const engine::Template& LeaderboardPopupTemplate() {
  static const engine::Template popup("LeaderboardPopup", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<views::LeaderboardPopup>();
    GameObject& window = AddWindow(root, kPopupWindowSize);
    parts::TermText(parts::Pinned(window, "Title", {0.5f, 1.0f}, {0.0f, -55.0f}, {600.0f, 80.0f}), 52,
                    "LeagueTexts/LeaguesTitle");

    GameObject& control = parts::Cover(window, "TabControl");
    auto* tabs = control.AddComponent<Qelvane::QelTabControl::TabControl>();
    GameObject& bar = parts::Pinned(control, "Tabs", {0.5f, 1.0f}, {0.0f, -150.0f}, {960.0f, kTabSize.y});
    auto* row = bar.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Three tabs 300 wide with two gaps of 20 take 940 of the bar's 960 units; a fourth would not
    // fit at this size.
    row->SetSpacing(20.0f);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    // With child control and expansion off, the layout places the tabs but leaves them the size
    // set in their own template.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    bar.AddComponent<Qelvane::Utility::QelToggleGroup>();
    // The panels are placed from the bottom edge: centre 400 and height 780 span 10 to 790. The
    // tab bar covers 110 to 190 from the top, 810 to 890 from the bottom in a window of 1000,
    // which leaves a gap of 20 between them.
    GameObject& panels = parts::Pinned(control, "Panels", {0.5f, 0.0f}, {0.0f, 400.0f}, {960.0f, 780.0f});
    tabs->TabContainer = &bar;
    tabs->PanelContainer = &panels;
    tabs->TabTemplate = &LeaderboardTabTemplate();
    view->TabControl = tabs;
    view->LeaderboardElementPrefab = &LeaderboardElementTemplate();
    // The button is centred on the window itself, so it needs the same size constant as the
    // window.
    view->CloseButton = AddCloseButton(window, kPopupWindowSize);
  });
  return popup;
}

const engine::Template& LeaderboardLoadingOverlayTemplate() {
  static const engine::Template overlay("LeaderboardLoadingOverlay", [](GameObject& root) {
    parts::ScreenRoot(root).AddComponent<views::LeaderboardLoadingOverlay>();
    GameObject& window = AddWindow(root, {640.0f, 200.0f});
    engine::ui::Text& message =
        parts::TermText(parts::Centred(window, "LoadingText", {-30.0f, 0.0f}, {440.0f, 80.0f}), 40, "GameOver/LeagueLoading");
    // The message is right-aligned up to 190 and the dots are left-aligned from 190, so the dots
    // follow the text directly and a change in their number does not shift the message.
    message.SetAlignment(engine::ui::TextAnchor::MiddleRight);
    engine::ui::Text& dots = parts::PlainText(parts::Centred(window, "Dots", {230.0f, 0.0f}, {80.0f, 80.0f}), 40);
    dots.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    dots.GetGameObject().AddComponent<elements::LoadingDotBehaviour>()->DotText = &dots;
  });
  return overlay;
}

constexpr Vector2 kCardSize{760.0f, 560.0f};
// This card is 340 units taller than the plain one, which makes room for the upgrade list under
// the same card lines.
constexpr Vector2 kUpgradesCardSize{760.0f, 900.0f};
constexpr Vector2 kCardModelSize{390.0f, 520.0f};
constexpr Vector2 kUpgradeRowSize{640.0f, 84.0f};

/// A label term and its value text side by side, centred at y in the card.
engine::ui::Text& AddCardLine(GameObject& window, const char* name, float y, const char* labelTerm) {
  // y counts from the window's top edge and is therefore negative. Label and value each take half
  // of the line's 600 units, the label from the left end and the value from the right.
  GameObject& line = parts::Pinned(window, name, {0.5f, 1.0f}, {0.0f, y}, {600.0f, 70.0f});
  engine::ui::Text& label = parts::TermText(parts::Pinned(line, "Label", {0.0f, 0.5f}, {150.0f, 0.0f}, {300.0f, 70.0f}), 34, labelTerm);
  label.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  engine::ui::Text& value = parts::PlainText(parts::Pinned(line, "Value", {1.0f, 0.5f}, {-150.0f, 0.0f}, {300.0f, 70.0f}), 25);
  value.SetAlignment(engine::ui::TextAnchor::MiddleRight);
  return value;
}

/// The card's window with its texts, flag and close button; the view is the card's component.
void FillCard(GameObject& root, views::PlayerInfoOverlay& view, Vector2 size) {
  GameObject& window = AddWindow(root, size);
  // The card's player, in their hat and jersey, drawn by the model rig beside the window.
  GameObject& model = parts::Pinned(window, "ModelView", {0.0f, 0.5f}, {-kCardModelSize.x / 2.0f - 30.0f, 0.0f},
                                    kCardModelSize);
  // The model view lies outside the window: its centre at -225 from the left edge and its width of
  // 390 span -420 to -30, a gap of 30.
  auto* modelView = model.AddComponent<engine::ui::RawImage>();
  modelView->SetTexture(PlayerModelTexture());
  // The picture takes no taps.
  modelView->SetRaycastTarget(false);
  view.LevelText = &parts::PlainText(parts::Pinned(window, "LevelText", {0.5f, 1.0f}, {0.0f, -60.0f}, {500.0f, 60.0f}), 34);
  view.LevelText->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
  GameObject& flag = parts::Pinned(window, "CountryFlag", {0.5f, 1.0f}, {-220.0f, -140.0f}, {90.0f, 60.0f});
  view.CountryFlag = &parts::Paint(flag, engine::Color::White());
  view.CountryFlag->SetSprite(engine::ui::Sprite{"FlagNaN", {90.0f, 60.0f}});
  view.NameText = &parts::PlainText(parts::Pinned(window, "NameText", {0.5f, 1.0f}, {40.0f, -140.0f}, {460.0f, 70.0f}), 42);
  view.NameText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // The lines are 70 high and 80 apart, so 10 units stay free between rank and score.
  view.RankText = &AddCardLine(window, "Rank", -240.0f, "Popups/PlayerRank");
  view.ScoreText = &AddCardLine(window, "Score", -320.0f, "Popups/PlayerScore");
  // The container covers the window exactly, so the corner offset worked out from the window's
  // size holds inside it too. Switching the container off hides the close button with it.
  GameObject& buttons = parts::Cover(window, "ButtonContainer");
  view.ButtonContainer = &buttons;
  view.CloseButton = AddCloseButton(buttons, size);
}

/// A row of the card's upgrade list: the upgrade's picture, title and level.
std::shared_ptr<const engine::Template> CardUpgradeRowTemplate() {
  // This template is held by a shared pointer, unlike the others here, because the list's prefab
  // field is assigned one. The static keeps one reference, so callers share a single template.
  static const auto row = std::make_shared<const engine::Template>("CardUpgradeRow", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta(kUpgradeRowSize);
    parts::Paint(root, {1.0f, 1.0f, 1.0f, 0.12f});
    auto* element = root.AddComponent<elements::UpgradeItemElement>();
    element->IconTypeDescriptor = "Card";
    GameObject& icon = parts::Pinned(root, "Icon", {0.0f, 0.5f}, {50.0f, 0.0f}, {64.0f, 64.0f});
    element->Icon = &parts::Paint(icon, engine::Color::White());
    element->Icon->SetSprite(engine::ui::Sprite{"UI/Upgrades/SpeedCard", {64.0f, 64.0f}});
    // Across the row's 640 units the icon spans 18 to 82, the title 110 to 430 and the level 520
    // to 620.
    element->Title = &parts::PlainText(parts::Pinned(root, "Title", {0.0f, 0.5f}, {270.0f, 0.0f}, {320.0f, 70.0f}), 32);
    element->Title->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    element->UpgradeLevelText =
        &parts::PlainText(parts::Pinned(root, "Level", {1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 70.0f}), 34);
  });
  return row;
}

const engine::Template& PlayerInfoOverlayTemplate() {
  static const engine::Template overlay("PlayerInfoOverlay", [](GameObject& root) {
    // The view component is added while the arguments are evaluated, so it exists before FillCard
    // stores the parts in it.
    FillCard(root, *parts::ScreenRoot(root).AddComponent<views::PlayerInfoOverlay>(), kCardSize);
  });
  return overlay;
}

const engine::Template& PlayerInfoUpgradesOverlayTemplate() {
  static const engine::Template overlay("PlayerInfoUpgradesOverlay", [](GameObject& root) {
    auto* view = parts::ScreenRoot(root).AddComponent<views::UpgradesPlayerInfoOverlay>();
    view->RankAndScoreFontSize = 30;
    FillCard(root, *view, kUpgradesCardSize);
    // FillCard has to run first, since it creates the window. The result is dereferenced at once,
    // so the lookup must succeed.
    GameObject& window = *root.FindChild("Window");
    // The list spans 30 to 430 from the bottom of the 900-unit card, below the score line, which
    // ends 355 from the top. Four rows of 84 with three gaps of 14 take 378 of its 400 units; a
    // fifth would run over.
    GameObject& list = parts::Pinned(window, "UpgradeList", {0.5f, 0.0f}, {0.0f, 230.0f}, {kUpgradeRowSize.x, 400.0f});
    auto* column = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(14.0f);
    column->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // The rows keep the size from their own template; the column sets just their positions.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    auto* rows = list.AddComponent<elements::UpgradeItemListElement>();
    rows->UpgradeItemElementPrefab = CardUpgradeRowTemplate();
    view->UpgradeList = rows;
  });
  return overlay;
}

void Register(nav::ContentManagerBase& manager, const engine::Template& screen) {
  // The instance becomes a child of the manager's object. The view is found through its base class
  // and dereferenced, so a screen's template must put a ContentBase component on its root.
  auto* view = screen.Instantiate(&manager.GetGameObject())->GetComponent<nav::Models::ContentBase>();
  // The template's name doubles as the definition's name, so renaming a template changes the name
  // it is registered under.
  manager.AddDefinition(screen.Name(), *view, nav::ContentManagerBase::kDefaultVariation);
}

}  // namespace

// The screens are instantiated during this call and not on first use. A second call with the same
// managers would build another set of instances.
void InstallLeagueScreens(nav::PopupManager& popups, nav::OverlayManager& overlays) {
  Register(popups, LeaderboardPopupTemplate());
  Register(overlays, LeaderboardLoadingOverlayTemplate());
  Register(overlays, PlayerInfoOverlayTemplate());
  Register(overlays, PlayerInfoUpgradesOverlayTemplate());
}

}  // namespace Game::Zintar::Content
