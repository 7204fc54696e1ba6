/*
 * Plays a one-shot opening that the animator's clip paces: StartAnimation keeps the caller's
 * action and sets a bool, and the clip's named events, bound in the constructor, do the rest. The
 * lid event runs the action, shows the confetti and starts a keyed wait that clears the bool and
 * hides the root. Entering idle then leads back here through the state behaviour, which switches
 * the confetti off.
 */
#include "ui/animations/GiftboxAnimationBehaviour.h"

#include <utility>

#include "core/controllers/VibrationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/ViewRefs.h"

namespace Game::Scripts::Behaviours {

using Views::SetShown;
GiftboxAnimationBehaviour::GiftboxAnimationBehaviour() {
  RegisterAnimationEvent("OnLootboxAnimBegin", [this] { OnLootboxAnimBegin(); });
  RegisterAnimationEvent("OnBoxOpen", [this] { OnBoxOpen(); });
  RegisterAnimationEvent("OnLootboxAnimEnd", [this] { OnLootboxAnimEnd(); });
}

void GiftboxAnimationBehaviour::Show() { SetShown(Root, true); }

void GiftboxAnimationBehaviour::Hide() { SetShown(Root, false); }

void GiftboxAnimationBehaviour::StartAnimation(std::function<void()> onComplete) {
  // Only one action is kept: a second call before the lid opens replaces the first.
  onComplete_ = std::move(onComplete);
  if (engine::Animator* animator = Animator.Get()) animator->SetBool(kPlayParameter, true);
}

void GiftboxAnimationBehaviour::OnLootboxAnimBegin() { SetShown(FlashParticle, true); }

void GiftboxAnimationBehaviour::OnLootboxAnimEnd() { SetShown(FlashParticle, false); }

void GiftboxAnimationBehaviour::OnBoxOpen() {
  // Taken before it runs, so that an opening is completed once even if the clip passes the lid again.
  if (std::function<void()> onComplete = std::exchange(onComplete_, nullptr)) onComplete();
  SetShown(Confetti, true);
  Qelvane::Controllers::VibrationController::Vibrate(Qelvane::Controllers::VibrationController::Intensity::Default);
  using Qelvane::Plugins::QelCoroutine::CoroutineController;
  // A wait left from an earlier opening is stopped first, so its end cannot hide the box in the
  // middle of this one.
  if (CoroutineController::IsCoroutineRunning(kRoutineKey)) CoroutineController::StopCoroutine(kRoutineKey);
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kHideDelay,
      [this] {
        // The flash goes here too, because this wait does not look at whether the clip's end event
        // has come.
        SetShown(FlashParticle, false);
        if (engine::Animator* animator = Animator.Get()) animator->SetBool(kPlayParameter, false);
        Hide();
      },
      kRoutineKey, false, true);
}

void GiftboxAnimationBehaviour::OnIdleEnter() {
  if (engine::GameObject* confetti = Confetti.Get(); confetti != nullptr && confetti->ActiveSelf())
    confetti->SetActive(false);
}

void GiftboxIdleState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  if (auto* box = animator.GetGameObject().GetComponent<GiftboxAnimationBehaviour>()) box->OnIdleEnter();
}

}  // namespace Game::Scripts::Behaviours
