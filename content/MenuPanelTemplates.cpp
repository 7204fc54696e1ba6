/*
 * Builds the loading and home screens from shared screen parts and binds their buttons to the
 * components that handle the clicks. The home screen's builder puts the panel component on the
 * root first, because the later helpers store pointers in its fields or register listeners that
 * call it. The settings button is the exception: its click goes to a dropdown element in its own
 * subtree, and each setting handles its own click. The listeners registered here hold a Ref and
 * look the target up at click time, so a click does nothing once the target is gone.
 */
#include "content/MenuPanelTemplates.h"

#include <memory>
#include <vector>

#include "content/CounterTemplates.h"
#include "content/CrossPromotionTemplate.h"
#include "content/LevelBarTemplate.h"
#include "content/NoAdsButtonContent.h"
#include "content/ScreenParts.h"
#include "content/StarterPackTemplates.h"
#include "content/UpgradeScreens.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/LoadingPanel.h"
#include "flow/MainMenuPanel.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/LevelBarElement.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/PlayButtonElement.h"
#include "ui/elements/LoadingDotBehaviour.h"
#include "ui/settings/DropdownMenuElement.h"
#include "ui/settings/LanguageButtonElement.h"
#include "ui/settings/SoundEnablerButton.h"
#include "ui/settings/VibrationEnablerButton.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
namespace elements = ::Game::Scripts::Views::Elements;
using engine::GameObject;
using engine::ui::Vector2;
using ::Game::Scripts::Views::Panels::MainMenuPanel;

constexpr engine::Color kBackdropColor{0.06f, 0.2f, 0.12f, 1.0f};
constexpr Vector2 kSettingSize{170.0f, 76.0f};
constexpr float kSettingSpacing = 10.0f;
// Has to equal the number of AddSetting calls in AddSettings, because the masked window's height
// is worked out from it; a fourth setting with a 3 here would not fit the window.
constexpr int kSettingRows = 3;

/// The play button's idle animation: one looping state.
std::shared_ptr<const engine::AnimatorController> PlayButtonController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState idle;
  // The name is the element's own constant, so the state and the element cannot drift apart.
  idle.name = elements::PlayButtonElement::kIdleState;
  idle.loop = true;
  controller->states.push_back(idle);
  return controller;
}

void AddPlayButton(GameObject& root, MainMenuPanel& panel) {
  GameObject& object = parts::Pinned(root, "PlayButton", {0.5f, 0.0f}, {0.0f, 170.0f}, {440.0f, 150.0f});
  // Inactive until the last line, so the play element is first enabled with its animator,
  // container, caption and listener in place.
  object.SetActive(false);
  parts::Paint(object, parts::kGoColor).SetRaycastTarget(true);
  auto* animator = object.AddComponent<engine::Animator>(PlayButtonController());
  auto* play = object.AddComponent<elements::PlayButtonElement>();
  play->SetContainer(&object);
  play->Animator = animator;
  parts::TermText(parts::Cover(object, "Caption"), 72, "MainMenu/Play");
  play->CustomAction.AddPersistentListener(&panel, "OnPlayButtonClicked", [ref = engine::Ref<MainMenuPanel>(&panel)] {
    if (MainMenuPanel* menu = ref.Get()) menu->OnPlayButtonClicked();
  });
  object.SetActive(true);
}

/// The leagues button beside the play button; the menu shows or hides its container by the leagues switch.
void AddLeaderboardButton(GameObject& root, MainMenuPanel& panel) {
  // The play button is 440 wide about the centre and so reaches from -220 to 220; this container,
  // 240 wide at -390, ends at -270, which leaves 50 units between them.
  GameObject& container =
      parts::Pinned(root, "LeaderboardButtonContainer", {0.5f, 0.0f}, {-390.0f, 170.0f}, {240.0f, 110.0f});
  GameObject& object = parts::Cover(container, "LeaderboardButton");
  elements::ButtonElement& button = parts::CaptionButton(object, parts::kAsideColor, "MainMenu/Leagues", 40);
  button.CustomAction.AddPersistentListener(&panel, "OnLeaderboardButtonClicked",
                                            [ref = engine::Ref<MainMenuPanel>(&panel)] {
                                              if (MainMenuPanel* menu = ref.Get()) menu->OnLeaderboardButtonClicked();
                                            });
  // The panel gets the container and not the button, so hiding it takes the button inside away
  // too.
  panel.LeaderboardButtonContainer = &container;
}

/// The customization button on the other side of the play button.
void AddCustomizationButton(GameObject& root, MainMenuPanel& panel) {
  GameObject& object = parts::Pinned(root, "CustomizationButton", {0.5f, 0.0f}, {390.0f, 170.0f}, {240.0f, 110.0f});
  elements::ButtonElement& button = parts::CaptionButton(object, parts::kAsideColor, "MainMenu/Customization", 40);
  button.CustomAction.AddPersistentListener(&panel, "OnCustomizationButtonClicked",
                                            [ref = engine::Ref<MainMenuPanel>(&panel)] {
                                              if (MainMenuPanel* menu = ref.Get()) menu->OnCustomizationButtonClicked();
                                            });
}

/// The daily quests button at the left edge, shown by the menu only while the quests are on.
void AddQuestButton(GameObject& root, MainMenuPanel& panel) {
  GameObject& container = parts::Pinned(root, "QuestButtonContainer", {0.0f, 0.5f}, {150.0f, 0.0f}, {240.0f, 110.0f});
  GameObject& object = parts::Cover(container, "QuestButton");
  elements::ButtonElement& button = parts::CaptionButton(object, parts::kAsideColor, "MainMenu/Quests", 40);
  button.CustomAction.AddPersistentListener(&panel, "OnQuestButtonClicked",
                                            [ref = engine::Ref<MainMenuPanel>(&panel)] {
                                              if (MainMenuPanel* menu = ref.Get()) menu->OnQuestButtonClicked();
                                            });
  // Whatever the field's name suggests, it holds the container, so switching it switches the
  // button and its caption together.
  panel.QuestButton = &container;
}

/// One setting of the dropdown's row: a stock button whose click the setting's own element handles.
template <class Setting>
engine::ui::Button* AddSetting(GameObject& row, const char* name, const char* term) {
  GameObject& object = *GameObject::Create(name, &row);
  engine::ui::RectTransform::Of(object).SetSizeDelta(kSettingSize);
  parts::Paint(object, parts::kAsideColor).SetRaycastTarget(true);
  parts::TermText(parts::Cover(object, "Caption"), 26, term);
  auto* stock = object.AddComponent<engine::ui::Button>();
  auto* setting = object.AddComponent<Setting>();
  // Setting can be any component with a Button field and an OnClick method; the returned stock
  // button is what the dropdown lists.
  setting->Button = stock;
  stock->OnClick().AddPersistentListener(setting, "OnClick", [ref = engine::Ref<Setting>(setting)] {
    if (Setting* handler = ref.Get()) handler->OnClick();
  });
  return stock;
}

/// The settings button and, under it, the masked row of settings that slides down into view when it opens.
void AddSettings(GameObject& root) {
  GameObject& settings = parts::Pinned(root, "Settings", {1.0f, 1.0f}, {-110.0f, -70.0f}, kSettingSize);
  // The subtree is built while switched off, so the dropdown element first wakes with its button,
  // row and list of settings filled in.
  settings.SetActive(false);
  GameObject& toggle = parts::Cover(settings, "SettingsButton");
  elements::ButtonElement& button = parts::CaptionButton(toggle, parts::kAsideColor, "MainMenu/Settings", 26);

  // Three rows of 76 and the two gaps of 10 between them: 228 + 20 = 248.
  const float rowHeight = kSettingRows * kSettingSize.y + (kSettingRows - 1) * kSettingSpacing;
  GameObject& window = parts::Pinned(settings, "SettingsMask", {0.5f, 0.0f},
                                     {0.0f, -rowHeight / 2.0f - kSettingSpacing}, {kSettingSize.x, rowHeight});
  parts::Paint(window, engine::Color::White());
  // The mask clips to the white graphic painted just above, which is needed for its shape but is
  // itself kept from being drawn.
  window.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  // The closed row starts 258 above the window's centre. Being 248 high, it ends at 134, which is
  // 10 above the window's top edge at 124, so the mask hides all of it.
  GameObject& row =
      parts::Centred(window, "SettingsRow", {0.0f, rowHeight + kSettingSpacing}, {kSettingSize.x, rowHeight});
  auto* layout = row.AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->SetSpacing(kSettingSpacing);
  // With size control and expansion off, the layout group only stacks the buttons 10 units apart,
  // and each keeps the 170 by 76 that AddSetting gave it.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);

  auto* dropdown = settings.AddComponent<elements::DropdownMenuElement>();
  dropdown->DropdownButton = &button;
  dropdown->ButtonsContainer = &engine::ui::RectTransform::Of(row);
  // Moves the row by -258, from 258 to 0, where it fills the window exactly. It has to stay the
  // exact opposite of the row's starting height.
  dropdown->ChangeAmount = {0.0f, -(rowHeight + kSettingSpacing)};
  // Each call creates the next child of the row and appends its button, so the list and the layout
  // run in the same order from the top: sound, vibration, language.
  dropdown->Buttons.emplace_back(AddSetting<elements::SoundEnablerButton>(row, "SoundButton", "MainMenu/Sound"));
  dropdown->Buttons.emplace_back(
      AddSetting<elements::VibrationEnablerButton>(row, "VibrationButton", "MainMenu/Vibration"));
  dropdown->Buttons.emplace_back(
      AddSetting<elements::LanguageButtonElement>(row, "LanguageButton", "MainMenu/Language"));
  button.CustomAction.AddPersistentListener(dropdown, "OnClick",
                                            [ref = engine::Ref<elements::DropdownMenuElement>(dropdown)] {
                                              if (elements::DropdownMenuElement* menu = ref.Get()) menu->OnClick();
                                            });
  settings.SetActive(true);
}

}  // namespace

const engine::Template& LoadingPanelTemplate() {
  // Made on the first call and kept for the rest of the program, so callers may hold on to the
  // returned reference.
  static const engine::Template panel("LoadingPanel", [](GameObject& root) {
    parts::ScreenRoot(root).AddComponent<::Game::Scripts::Views::Panels::LoadingPanel>();
    parts::Paint(parts::Cover(root, "Backdrop"), kBackdropColor).SetRaycastTarget(true);
    parts::PlainText(parts::Centred(root, "Title", {0.0f, 120.0f}, {900.0f, 200.0f}), 150).SetText("ZINTAR");
    GameObject& line = parts::Centred(root, "LoadingLine", {0.0f, -120.0f}, {600.0f, 80.0f});
    // The text box is centred at -30 and 400 wide, so it ends at 170, just where the 80 wide dots
    // box centred at 210 begins. The word is aligned right and the dots left, so they meet there
    // and the word stays still as the dots change.
    engine::ui::Text& loading =
        parts::TermText(parts::Centred(line, "LoadingText", {-30.0f, 0.0f}, {400.0f, 80.0f}), 48, "MainMenu/Loading");
    loading.SetAlignment(engine::ui::TextAnchor::MiddleRight);
    engine::ui::Text& dots = parts::PlainText(parts::Centred(line, "Dots", {210.0f, 0.0f}, {80.0f, 80.0f}), 48);
    dots.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    dots.GetGameObject().AddComponent<elements::LoadingDotBehaviour>()->DotText = &dots;
  });
  return panel;
}

const engine::Template& MainMenuPanelTemplate() {
  static const engine::Template panel("MainMenuPanel", [](GameObject& root) {
    // Has to come before the parts below, which fill this component's fields or bind clicks to it.
    auto* menu = parts::ScreenRoot(root).AddComponent<MainMenuPanel>();
    menu->CurrencyBehaviour = PlaceCoinCounter(root, MakeCoinCounterTemplate());
    menu->LevelBarElement = PlaceLevelBar(root, "MainMenuLevelBarArrow");
    parts::PremiumShopButton(root, {1.0f, 1.0f}, {-300.0f, -70.0f});
    PlaceNoAdsButton(root, {1.0f, 1.0f}, {-300.0f, -170.0f});
    AddSettings(root);
    AddPlayButton(root, *menu);
    AddLeaderboardButton(root, *menu);
    AddCustomizationButton(root, *menu);
    AddUpgradesButton(root, *menu);
    AddQuestButton(root, *menu);
    PlaceCrossPromotion(root);
    AddStarterPackButton(root);
  });
  return panel;
}

}  // namespace Game::Zintar::Content
