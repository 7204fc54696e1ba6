/*
 * Toggles a settings bar between two widths while its vibration button, language button and
 * brackets slide to their places. Presses, the closing of the language popup and disabling the bar
 * all go through OnSettingsButtonClicked, which flips opened_ and then animates towards the new
 * state. The vibration setting itself lives in PlayerData, and the picture is redrawn from there.
 */
#include "ui/settings/SettingsElement.h"

#include "core/controllers/VibrationController.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"

namespace Game::Scripts::Views::Elements {
namespace {

namespace nav = Qelvane::Plugins::QelNavigation;
using Models::PlayerData;
using Qelvane::Controllers::VibrationController;

constexpr const char* kLanguagePopup = "LanguagePopup";

}  // namespace

void SettingsElement::OnStart() {
  ShowVibration();
  // Keeps the authored open width. OnSettingsButtonClicked copies it back on each toggle, so a
  // later change to HorizontalLayoutOpenedWidth alone does not last.
  horizontalLayoutShowLang_ = HorizontalLayoutOpenedWidth;
  if (nav::PopupManager* popups = nav::Nav::Popup())
    popupClosed_ = popups->Closed().Subscribe(GetHandle(), [this](const std::string& name) { OnClosed(name); });
}

void SettingsElement::OnDisable() {
  // The handler is a toggle, so without this check disabling a closed bar would open it.
  if (opened_) OnSettingsButtonClicked();
}

void SettingsElement::OnDestroy() { popupClosed_.Reset(); }

void SettingsElement::OnSettingsButtonClicked() {
  HorizontalLayoutOpenedWidth = horizontalLayoutShowLang_;
  // Locked until the width tween completes, so a press cannot flip opened_ again in the middle of
  // it.
  SetButtonsInteractable(false);
  opened_ = !opened_;
  if (engine::ui::HorizontalLayoutGroup* layout = HorizontalLayoutGroup.Get()) {
    engine::Ref<engine::ui::RectTransform> bar = &engine::ui::RectTransform::Of(layout->GetGameObject());
    engine::tween::To(
        [bar] { return bar.Get() != nullptr ? bar.Get()->SizeDelta().x : 0.0f; },
        [bar](float width) {
          if (engine::ui::RectTransform* rect = bar.Get()) rect->SetSizeDelta({width, rect->SizeDelta().y});
        },
        opened_ ? HorizontalLayoutOpenedWidth : HorizontalLayoutClosedWidth, opened_ ? kOpenDuration : kCloseDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(*this)
        .OnComplete([this] { SetButtonsInteractable(true); });
  } else {
    SetButtonsInteractable(true);
  }
  // The pieces move for 0.2 seconds whichever way the bar goes, while its width takes 0.15 to open
  // and 0.25 to close. On opening, the buttons therefore unlock slightly before the pieces arrive.
  const auto move = [this](engine::Ref<engine::ui::RectTransform>& ref, float onPosX) {
    if (engine::ui::RectTransform* rect = ref.Get())
      engine::tween::MoveLocalX(rect->GetTransform(), opened_ ? onPosX : OffPosX, kMoveDuration)
          .SetEase(engine::tween::Ease::Linear)
          .SetTarget(*this);
  };
  move(VibrationRectTransform, VibrationOnPosX);
  move(LeftBracketRectTransform, LeftBracketOnPosX);
  move(LanguageRectTransform, LanguageOnPosX);
  move(RightBracketRectTransform, RightBracketOnPosX);
}

void SettingsElement::OnClosed(const std::string& popupName) {
  if (popupName == kLanguagePopup && opened_) OnSettingsButtonClicked();
}

void SettingsElement::OnVibrationButtonClicked() {
  const bool on = !PlayerData::Vibration();
  // Stored before ShowVibration, which reads the setting back from PlayerData to choose the
  // picture.
  PlayerData::SetVibration(on);
  ShowVibration();
  // Vibrates only when switched on, so the player feels the new setting.
  if (on) VibrationController::Vibrate(VibrationController::Intensity::Hard);
}

void SettingsElement::OnLanguageButtonClicked() {
  if (nav::PopupManager* popups = nav::Nav::Popup()) popups->Open(kLanguagePopup, nav::Models::NavigationType::Stack);
}

void SettingsElement::ShowVibration() {
  if (engine::ui::Image* image = VibrationImage.Get())
    image->SetSprite(PlayerData::Vibration() ? VibrationOnSprite : VibrationOffSprite);
}

void SettingsElement::SetButtonsInteractable(bool interactable) {
  for (engine::Ref<engine::ui::Button>* ref : {&SettingsButton, &VibrationButton, &LanguageButton})
    if (engine::ui::Button* button = ref->Get()) button->SetInteractable(interactable);
}

}  // namespace Game::Scripts::Views::Elements
