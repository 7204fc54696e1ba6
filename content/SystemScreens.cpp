/*
 * Builds the popups and overlays that the whole game shares and hands them to their managers. Each
 * template describes one screen: its builder covers the root, adds the view, lays out a window
 * with the small Add functions and stores the parts the view needs in its fields.
 * InstallSystemScreens then instantiates the templates under the managers. Most are registered at
 * once under the template's name, while four are passed to the interface controller, which is
 * activated only when it has them all.
 */
#include "content/SystemScreens.h"

#include <string>

#include "content/LootboxPopupTemplate.h"
#include "content/NotEnoughCoinsPopupTemplates.h"
#include "content/PremiumShopPopupTemplate.h"
#include "content/ScreenParts.h"
#include "content/UnlockPopupTemplate.h"
#include "content/UpgradeScreens.h"
#include "core/GameBaseUiController.h"
#include "core/models/navparams/GeneralInformationPopupParams.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/LocalizedText.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/navigation/ContentManagerBase.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/CustomizableButtonElement.h"
#include "ui/elements/LoadingDotBehaviour.h"
#include "ui/overlays/AdsNotReadyOverlay.h"
#include "ui/overlays/LoadingOverlay.h"
#include "ui/overlays/NoInternetOverlay.h"
#include "economy/QelRewardElement.h"
#include "ui/popups/ClaimRewardPopup.h"
#include "ui/popups/GeneralInformationPopup.h"
#include "ui/popups/LanguagePopup.h"
#include "ui/popups/UpdateRequiredPopup.h"

namespace Game::Zintar::Content {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
namespace views = Game::Scripts::Views;
using engine::GameObject;
using ScreenParts::ScreenRoot;
using engine::ui::Vector2;

using ScreenParts::kWindowColor;
using ScreenParts::kCloseColor;

constexpr engine::Color kButtonColor{0.2f, 0.72f, 0.29f, 1.0f};
constexpr engine::Color kTickColor{0.3f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kWindowEdgeColor{0.36f, 0.55f, 0.92f, 1.0f};
constexpr engine::Color kButtonShadowColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Vector2 kButtonSize{260.0f, 90.0f};
constexpr Vector2 kCloseSize{70.0f, 70.0f};

// Sets only size and position and leaves the anchors at their default, with positions counted from
// the parent's centre. Children of a layout group are given a zero position, since the group
// places them.
GameObject* AddRect(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
  GameObject* object = GameObject::Create(name, &parent);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*object);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

// Unlike ScreenParts::Paint, this leaves the image's touch setting as the component has it, so the
// buttons built on it do not switch touches on themselves.
engine::ui::Image* AddImage(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                            engine::Color color) {
  auto* image = AddRect(parent, name, size, position)->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  return image;
}

// Wrapping and overflow stay at the component's defaults, unlike in ScreenParts::PlainText, so the
// size passed in matters for long texts.
engine::ui::Text* AddText(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                          int fontSize) {
  auto* text = AddRect(parent, name, size, position)->AddComponent<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  return text;
}

/// A screen's window: a deep blue panel with a light edge, so it stands out from whatever lies below the dimming.
engine::ui::Image* AddWindow(GameObject& parent, Vector2 size) {
  engine::ui::Image* window = AddImage(parent, "Window", size, {0.0f, 0.0f}, kWindowColor);
  // The outline goes on the same object as the image, whose shape it repeats 5 units out.
  auto* edge = window->GetGameObject().AddComponent<engine::ui::Outline>();
  edge->SetEffectColor(kWindowEdgeColor);
  edge->SetEffectDistance({5.0f, 5.0f});
  return window;
}

/// A drop shadow under a button, so it reads as something to press.
void AddButtonShadow(GameObject& button) {
  auto* shadow = button.AddComponent<engine::ui::Shadow>();
  shadow->SetEffectColor(kButtonShadowColor);
  shadow->SetEffectDistance({0.0f, -7.0f});
}

/// A layout that places its children at their own sizes, centred.
template <class Group>
Group* AddFixedLayout(GameObject& object, float spacing) {
  auto* group = object.AddComponent<Group>();
  group->SetSpacing(spacing);
  group->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  // With control or forced expansion on, the group would resize its children; with both off, a 260
  // × 90 button keeps the size AddRect gave it and only its position is set.
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  return group;
}

/// A text that shows the term in the current language and follows language changes.
engine::ui::Text* AddTermText(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                              int fontSize, std::string term) {
  engine::ui::Text* text = AddText(parent, name, size, position, fontSize);
  // The component joins the text on its own object, so a caller sets no string and should not
  // write one over the term.
  text->GetGameObject().AddComponent<engine::LocalizedText>(std::move(term));
  return text;
}

/// A coloured game button with a caption term.
views::Elements::ButtonElement* AddCaptionButton(GameObject& parent, const std::string& name, Vector2 position,
                                                 std::string captionTerm) {
  engine::ui::Image* image = AddImage(parent, name, kButtonSize, position, kButtonColor);
  AddButtonShadow(image->GetGameObject());
  auto* button = image->GetGameObject().AddComponent<views::Elements::ButtonElement>();
  // The button shows and hides its container, here the plate itself, so the shadow and the caption
  // go with it.
  button->SetContainer(&image->GetGameObject());
  AddTermText(image->GetGameObject(), "Caption", kButtonSize, {0.0f, 0.0f}, 34, std::move(captionTerm));
  return button;
}

/// A close button in the window's upper-right corner, shown by the view once the screen has opened.
template <class View>
void AddCloseButton(View& view, GameObject& window, Vector2 windowSize) {
  // The centre of a button that touches both edges: a window of 860 × 640 gives (395, 285), and 35
  // more units each way reach the edges at 430 and 320.
  const Vector2 corner{windowSize.x / 2.0f - kCloseSize.x / 2.0f, windowSize.y / 2.0f - kCloseSize.y / 2.0f};
  engine::ui::Image* image = AddImage(window, "CloseButton", kCloseSize, corner, kCloseColor);
  AddButtonShadow(image->GetGameObject());
  // Any view with a CloseButton field fits this template. No listener is added here, so what a tap
  // does is up to the view.
  view.CloseButton = image->GetGameObject().template AddComponent<engine::ui::Button>();
  engine::ui::Text* cross = AddText(image->GetGameObject(), "Cross", kCloseSize, {0.0f, 0.0f}, 40);
  cross->SetText("X");
}

/// A game button whose caption, colour and actions the popup sets: a border with the fill inset in it.
views::Elements::CustomizableButtonElement* AddCustomizableButton(GameObject& parent, const std::string& name) {
  engine::ui::Image* border = AddImage(parent, name, kButtonSize, {0.0f, 0.0f}, kButtonColor);
  GameObject& object = border->GetGameObject();
  AddButtonShadow(object);
  object.AddComponent<views::Elements::ButtonElement>()->SetContainer(&object);
  // Ten units less in each direction leave 5 units of the border visible on every side, a fill of
  // 250 × 80 in a border of 260 × 90.
  engine::ui::Image* fill =
      AddImage(object, "Fill", {kButtonSize.x - 10.0f, kButtonSize.y - 10.0f}, {0.0f, 0.0f}, kButtonColor);
  engine::ui::Text* caption = AddText(fill->GetGameObject(), "Caption", kButtonSize, {0.0f, 0.0f}, 34);
  auto* customizable = object.AddComponent<views::Elements::CustomizableButtonElement>();
  // The popup restyles the button through these three pointers, so the border must be the outer
  // image and the fill the inner one, although both start in the same colour.
  customizable->ButtonText = caption;
  customizable->FillImage = fill;
  customizable->BorderImage = border;
  return customizable;
}

// A title, an icon and a row of buttons stacked by a vertical layout. Their heights of 100, 180
// and 90 with two gaps of 24 make 418 units, which fits the layout's 580.
const engine::Template& GeneralInfoPopupTemplate() {
  static const engine::Template popup("GeneralInfoPopup", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::GeneralInformationPopup>();
    constexpr Vector2 windowSize{860.0f, 640.0f};
    GameObject& window = AddWindow(root, windowSize)->GetGameObject();
    view->WrapperRectTransform = &engine::ui::RectTransform::Of(window);
    GameObject* layout = AddRect(window, "Layout", {780.0f, 580.0f}, {0.0f, 0.0f});
    AddFixedLayout<engine::ui::VerticalLayoutGroup>(*layout, 24.0f);
    view->LayoutRectTransform = &engine::ui::RectTransform::Of(*layout);
    view->Title = AddText(*layout, "Title", {700.0f, 100.0f}, {0.0f, 0.0f}, 44);
    view->Icon = AddImage(*layout, "Icon", {180.0f, 180.0f}, {0.0f, 0.0f}, engine::Color::White());
    GameObject* row = AddRect(*layout, "Buttons", {780.0f, kButtonSize.y}, {0.0f, 0.0f});
    AddFixedLayout<engine::ui::HorizontalLayoutGroup>(*row, 20.0f);
    // Builds as many buttons as the parameters can ask for, so the popup has one ready for each
    // and need not create more. The position in Buttons matches the number in the name.
    for (size_t i = 0; i < Game::Scripts::Models::NavParams::GeneralInformationPopupParams::kMaxButtons; ++i) {
      std::string name = "Button";
      name += std::to_string(i);
      view->Buttons.emplace_back(AddCustomizableButton(*row, name));
    }
    AddCloseButton(*view, window, windowSize);
  });
  return popup;
}

// One entry of the language popup's row: a 180 × 140 background with a flag button and a tick. The
// flag's object starts inactive and the tick's image disabled, so a new entry shows only its
// background until it is set up.
const engine::Template& LanguageEntryTemplate() {
  static const engine::Template entry("LanguageButton", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta({180.0f, 140.0f});
    root.AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.15f});
    engine::ui::Image* flag = AddImage(root, "FlagButton", {150.0f, 100.0f}, {0.0f, 0.0f}, engine::Color::White());
    flag->GetGameObject().AddComponent<engine::ui::Button>();
    flag->GetGameObject().SetActive(false);
    // Centred at (60, -45), the tick reaches 82 across and -67 down, just inside the entry's
    // lower-right corner at 90 and -70.
    engine::ui::Image* tick = AddImage(root, "Tick", {44.0f, 44.0f}, {60.0f, -45.0f}, kTickColor);
    tick->SetSprite(engine::ui::Sprite{"Tick", {44.0f, 44.0f}});
    tick->SetEnabled(false);
  });
  return entry;
}

// The flags are listed from the current localization while the popup is being built, so its
// languages must be loaded by then; a language added later gets no flag in this popup.
const engine::Template& LanguagePopupTemplate() {
  static const engine::Template popup("LanguagePopup", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::LanguagePopup>();
    constexpr Vector2 windowSize{860.0f, 620.0f};
    GameObject& window = AddWindow(root, windowSize)->GetGameObject();
    AddTermText(window, "Title", {700.0f, 90.0f}, {0.0f, 240.0f}, 48, "Popups/LanguageTitle");
    // Reaches from 170 down to -250, clear of the title, whose lower edge is at 195. Four entries
    // of 180 with three gaps of 20 fill the width of 780 exactly.
    GameObject* contents = AddRect(window, "LanguageContents", {780.0f, 420.0f}, {0.0f, -40.0f});
    AddFixedLayout<engine::ui::HorizontalLayoutGroup>(*contents, 20.0f);
    view->LanguageContents = contents;
    // The popup keeps a pointer to the template, not a copy. That holds because the entry template
    // is a function static.
    view->LanguageButtonNewPrefab = &LanguageEntryTemplate();
    // One flag per language the game has texts for, named by its language code.
    for (const engine::Localization::Language& language : engine::Localization::Current().Languages())
      view->FlagPictures.push_back({language.code, {150.0f, 100.0f}});
    // Both backgrounds have the entry's own size of 180 × 140, so swapping one for the other does
    // not change the layout.
    view->SelectedSpriteBG = engine::ui::Sprite{"LanguageSelectedBackground", {180.0f, 140.0f}};
    view->DefaultSpriteBG = engine::ui::Sprite{"LanguageDefaultBackground", {180.0f, 140.0f}};
    AddCloseButton(*view, window, windowSize);
    // The close button's place moved 4 units right and 6 down, from (395, 275) to (399, 269). It
    // starts hidden and is handed to the view to show.
    engine::ui::Image* shadow = AddImage(window, "CloseButtonShadow", kCloseSize,
                                         {windowSize.x / 2.0f - kCloseSize.x / 2.0f + 4.0f,
                                          windowSize.y / 2.0f - kCloseSize.y / 2.0f - 6.0f},
                                         {0.0f, 0.0f, 0.0f, 0.35f});
    shadow->GetGameObject().SetActive(false);
    view->CloseButtonShadowObject = &shadow->GetGameObject();
  });
  return popup;
}

// Gets no close button, unlike the other popups here, so the update button is the only control in
// the window.
const engine::Template& UpdateRequiredPopupTemplate() {
  static const engine::Template popup("UpdateRequiredPopup", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::UpdateRequiredPopup>();
    GameObject& window = AddWindow(root, {800.0f, 520.0f})->GetGameObject();
    AddTermText(window, "Title", {700.0f, 90.0f}, {0.0f, 180.0f}, 48, "Popups/UpdateRequiredTitle");
    AddTermText(window, "Message", {700.0f, 200.0f}, {0.0f, 20.0f}, 32, "Popups/UpdateRequiredMessage");
    views::Elements::ButtonElement* ok =
        AddCaptionButton(window, "OkButton", {0.0f, -170.0f}, "Popups/UpdateButton");
    // The Ref is checked at each tap, so the listener does nothing once the popup is gone.
    ok->CustomAction.AddPersistentListener(view, "OnOkButtonClick",
                                        [ref = engine::Ref<views::UpdateRequiredPopup>(view)] {
                                          if (views::UpdateRequiredPopup* popup = ref.Get()) popup->OnOkButtonClick();
                                        });
  });
  return popup;
}

const engine::Template& RewardPopupTemplate() {
  static const engine::Template popup("QelRewardPopup", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::ClaimRewardPopup>();
    constexpr Vector2 windowSize{820.0f, 640.0f};
    GameObject& window = AddWindow(root, windowSize)->GetGameObject();
    view->TitleText = AddText(window, "Title", {700.0f, 90.0f}, {0.0f, 230.0f}, 46);
    view->MessageText = AddText(window, "Message", {700.0f, 140.0f}, {0.0f, 100.0f}, 32);
    // The coins' view, shown by the popup only for a reward that grants coins.
    engine::ui::Image* coins =
        AddImage(window, "SoftReward", {320.0f, 110.0f}, {0.0f, -50.0f}, {1.0f, 1.0f, 1.0f, 0.12f});
    // The icon spans -140 to -60 and the amount beside it -40 to 140, so the two stay apart inside
    // a plate that reaches 160 either way.
    AddImage(coins->GetGameObject(), "CoinIcon", {80.0f, 80.0f}, {-100.0f, 0.0f}, engine::Color::White())
        ->SetSprite(engine::ui::Sprite{"Coin", {80.0f, 80.0f}});
    auto* element = coins->GetGameObject().AddComponent<Qelvane::Plugins::QelRewards::QelRewardElement>();
    element->AmountText = AddText(coins->GetGameObject(), "Amount", {180.0f, 90.0f}, {50.0f, 0.0f}, 48);
    coins->GetGameObject().SetActive(false);
    // The element is filed under the key "soft"; a further kind of reward needs a view and a key
    // of its own. The plate's object carries the element, so icon and amount appear and vanish
    // with it.
    view->Elements.emplace("soft", element);
    views::Elements::ButtonElement* claim =
        AddCaptionButton(window, "ClaimButton", {0.0f, -220.0f}, "Popups/ClaimRewardButton");
    // Claiming goes through the popup's ConfirmAndClose, while the corner button is only stored in
    // the view's CloseButton field.
    claim->CustomAction.AddPersistentListener(view, "ConfirmAndClose", [ref = engine::Ref<views::ClaimRewardPopup>(view)] {
      if (views::ClaimRewardPopup* popup = ref.Get()) popup->ConfirmAndClose();
    });
    view->ClaimButton = claim;
    AddCloseButton(*view, window, windowSize);
  });
  return popup;
}

// The message and its dots are two texts that meet at 190: the message spans -250 to 190 and is
// aligned right, the dots span 190 to 270 and are aligned left. The message therefore stays still
// while the number of dots changes.
const engine::Template& LoadingOverlayTemplate() {
  static const engine::Template overlay("LoadingOverlay", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::LoadingOverlay>();
    GameObject& window = AddWindow(root, {640.0f, 200.0f})->GetGameObject();
    engine::ui::Text* message = AddText(window, "PleaseWaitText", {440.0f, 80.0f}, {-30.0f, 0.0f}, 40);
    message->SetAlignment(engine::ui::TextAnchor::MiddleRight);
    view->PleaseWaitText = message;
    engine::ui::Text* dots = AddText(window, "Dots", {80.0f, 80.0f}, {230.0f, 0.0f}, 40);
    dots->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    // The behaviour sits on the dots' own object and is given that object's text to write to.
    dots->GetGameObject().AddComponent<views::Elements::LoadingDotBehaviour>()->DotText = dots;
  });
  return overlay;
}

const engine::Template& NoInternetOverlayTemplate() {
  static const engine::Template overlay("NoInternetOverlay", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::NoInternetOverlay>();
    constexpr Vector2 windowSize{760.0f, 360.0f};
    GameObject& window = AddWindow(root, windowSize)->GetGameObject();
    AddTermText(window, "Title", {600.0f, 90.0f}, {0.0f, 100.0f}, 46, "Overlays/NoInternetTitle");
    // Spans 30 down to -130, below the title's lower edge at 55 and above the window's at -180.
    AddTermText(window, "Message", {640.0f, 160.0f}, {0.0f, -50.0f}, 32, "Overlays/NoInternetMessage");
    AddCloseButton(*view, window, windowSize);
  });
  return overlay;
}

const engine::Template& AdsNotReadyOverlayTemplate() {
  static const engine::Template overlay("AdsNotReadyOverlay", [](GameObject& root) {
    auto* view = ScreenRoot(root).AddComponent<views::AdsNotReadyOverlay>();
    GameObject& window = AddWindow(root, {760.0f, 420.0f})->GetGameObject();
    AddTermText(window, "Message", {640.0f, 200.0f}, {0.0f, 60.0f}, 34, "Overlays/AdsNotReady");
    GameObject* buttons = AddRect(window, "ButtonContainer", {640.0f, 120.0f}, {0.0f, -130.0f});
    // The container starts inactive, and the OK button inside it stays hidden until the view
    // activates the container.
    buttons->SetActive(false);
    view->ButtonContainer = buttons;
    views::Elements::ButtonElement* ok = AddCaptionButton(*buttons, "OkButton", {0.0f, 0.0f}, "Common/Ok");
    // The overlay manager is looked up when the button is used, and without one nothing happens.
    // The view is named as the listener's target but not touched by the callback.
    ok->CustomAction.AddPersistentListener(view, "OverlayManager.Close", [] {
      if (nav::OverlayManager* overlays = nav::Nav::Overlay()) overlays->Close();
    });
  });
  return overlay;
}

// Instantiates the screen under the manager's own object, which is the rectangle ScreenRoot
// stretches it over. The view is looked up by its base type on the root, so a template must add
// its view there and not on a child.
nav::Models::ContentBase* Build(nav::ContentManagerBase& manager, const engine::Template& screen) {
  return screen.Instantiate(&manager.GetGameObject())->GetComponent<nav::Models::ContentBase>();
}

// The template's name becomes the screen's content type, so renaming a template also changes the
// name it is opened by. The result of Build is dereferenced unchecked, so each template passed in
// needs a ContentBase on its root.
void Register(nav::ContentManagerBase& manager, const engine::Template& screen) {
  manager.AddDefinition(screen.Name(), *Build(manager, screen), nav::ContentManagerBase::kDefaultVariation);
}

}  // namespace

void InstallSystemScreens(nav::PopupManager& popups, nav::OverlayManager& overlays) {
  // The four screens the framework shares are registered by the root's interface controller once it is complete.
  GameObject* controllerObject = GameObject::Create("GameBaseUiController");
  // Inactive while its fields are filled, because an active controller could start with view
  // pointers that are still null.
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<Qelvane::Controllers::GameBaseUiController>();
  // Only built, not registered: registering it here as well would add the same screen twice. The
  // same goes for the other three views given to the controller.
  controller->GeneralInfoPopupView = Build(popups, GeneralInfoPopupTemplate());
  Register(popups, LanguagePopupTemplate());
  Register(popups, RewardPopupTemplate());
  Register(popups, LootboxPopupTemplate());
  Register(popups, UnlockPopupTemplate());
  Register(popups, NotEnoughCoinsPopupTemplate());
  Register(popups, AlternativeNotEnoughCoinsPopupTemplate());
  Register(popups, PremiumShopPopupTemplate());
  Register(popups, RewardedUpgradePopupTemplate());
  controller->UpdateRequiredPopupView = Build(popups, UpdateRequiredPopupTemplate());
  controller->LoadingOverlayView = Build(overlays, LoadingOverlayTemplate());
  controller->NoInternetOverlayView = Build(overlays, NoInternetOverlayTemplate());
  Register(overlays, AdsNotReadyOverlayTemplate());
  // Comes last, when all four view fields are set and the other screens are already registered. A
  // new field of the controller has to be filled above this line.
  controllerObject->SetActive(true);
}

}  // namespace Game::Zintar::Content
