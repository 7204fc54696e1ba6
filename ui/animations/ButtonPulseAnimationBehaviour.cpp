/*
 * Ties the pulse to a rewarded-video button: OnCreate finds the button and follows its state
 * changes, and OnEnable reads the state afresh. Both report through SetEnable under the same key,
 * so the latest state replaces the earlier one.
 */
#include "ui/animations/ButtonPulseAnimationBehaviour.h"

#include "engine/core/GameObject.h"
#include "services/ads/RewardedVideoButtonBehaviour.h"

namespace Game::Scripts::Behaviours {

using Qelvane::Views::Behaviours::RewardedVideoButtonBehaviour;

void ButtonPulseAnimationBehaviour::OnCreate() {
  PulseAnimationBehaviour::OnCreate();
  if (RewardedButton.Get() == nullptr) {
    RewardedButton = GetGameObject().GetComponentInChildren<RewardedVideoButtonBehaviour>(true);
  }
  if (RewardedVideoButtonBehaviour* button = RewardedButton.Get()) {
    stateChanged_ = button->StateChanged().Subscribe(GetHandle(),
                                                     [this](bool enabled) { SetEnable(enabled, RewardedButtonKey()); });
  }
}

void ButtonPulseAnimationBehaviour::OnDestroy() {
  PulseAnimationBehaviour::OnDestroy();
  stateChanged_.Reset();
}

void ButtonPulseAnimationBehaviour::OnEnable() {
  PulseAnimationBehaviour::OnEnable();
  RewardedVideoButtonBehaviour* button = RewardedButton.Get();
  // A missing button counts as not clickable, so the pulse is held back.
  SetEnable(button != nullptr && button->IsClickable(), RewardedButtonKey());
}

std::string ButtonPulseAnimationBehaviour::RewardedButtonKey() const {
  // The instance id keeps the keys of different pulses apart: id 42 gives
  // "42RewardedButtonEnable".
  return std::to_string(GetInstanceId()) + "RewardedButtonEnable";
}

}  // namespace Game::Scripts::Behaviours
