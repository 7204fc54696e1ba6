/*
 * Shows a countdown as a shrinking fill and republishes two base-class callbacks as static events
 * shared by all instances. The fill is polled from the remaining share in each late update.
 */
#include "ui/buttons/RewardedButtonWithFillElement.h"

#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {

void RewardedButtonWithFillElement::OnEnable() {
  // The fill is set to full before the base enable runs, so it does not start from the value an
  // earlier countdown left.
  if (IsCountdownEnabled()) {
    if (engine::ui::Image* fill = CountDownFillImage.Get()) fill->SetFillAmount(1.0f);
  }
  GameRewardedButtonElement::OnEnable();
}

void RewardedButtonWithFillElement::OnLateUpdate() {
  if (!IsCountdownEnabled()) return;
  if (engine::ui::Image* fill = CountDownFillImage.Get()) fill->SetFillAmount(RemainingPercentage());
}

void RewardedButtonWithFillElement::InternalEnable(bool isActive) {
  GameRewardedButtonElement::InternalEnable(isActive);
  toggled_.Raise(this, isActive);
}

void RewardedButtonWithFillElement::OnCountDownFinished() {
  GameRewardedButtonElement::OnCountDownFinished();
  countDownFinished_.Raise();
}

}  // namespace Game::Scripts::Views::Elements
