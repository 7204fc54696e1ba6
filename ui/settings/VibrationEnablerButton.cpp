/*
 * Flips the stored vibration setting on a click, taking the old value from PlayerData each time
 * instead of keeping a copy in the button.
 */
#include "ui/settings/VibrationEnablerButton.h"

#include "core/controllers/VibrationController.h"
#include "core/models/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {

using Models::PlayerData;
using Qelvane::Controllers::VibrationController;

void VibrationEnablerButton::OnCreate() { GetGameObject().SetActive(false); }

void VibrationEnablerButton::OnClick() {
  SelfDisablerButtonElement::OnClick();
  const bool on = !PlayerData::Vibration();
  PlayerData::SetVibration(on);
  if (engine::ui::Image* image = VibrationImage.Get())
    ShowTogglePicture(*image, on ? VibrationOnSprite : VibrationOffSprite, ResizeType);
  // Tests the new value: going from off to on vibrates once as a sample, going from on to off
  // stays still.
  if (on) VibrationController::Vibrate(VibrationController::Intensity::Default);
}

}  // namespace Game::Scripts::Views::Elements
