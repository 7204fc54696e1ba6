/*
 * Opens in two chained tweens, small to overshoot and overshoot to full size, and closes in one.
 * All of them are built by ScaleTo, and activeAnimation_ holds whichever is running, so a new
 * request stops the opening in either half.
 */
#include "ui/animations/ActivationScaleExaggeratedAnimationBehaviour.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts::Behaviours {

void ActivationScaleExaggeratedAnimationBehaviour::OnCreate() {
  // Both halves are set again on creation, so the opening lasts 0.18 + 0.18 = 0.36 s.
  openIncreaseDuration_ = kOpenHalfDuration;
  openDecreaseDuration_ = kOpenHalfDuration;
}

void ActivationScaleExaggeratedAnimationBehaviour::OnActivate(EndCallback endCallback) {
  activeAnimation_.Kill();
  engine::Transform* transform = TargetTransform();
  if (transform == nullptr) {
    // Without a target the end action runs at once, so the caller's follow-up still happens.
    if (endCallback) endCallback();
    return;
  }
  transform->SetLocalScale(ScaleSmall);
  activeAnimation_ = ScaleTo(ScaleIncreased, openIncreaseDuration_, EaseOpenIncrease,
                             [this, endCallback = std::move(endCallback)]() mutable {
                               // Starts the second half when the first completes. The caller's end
                               // action is passed on to this tween, so it runs after the settling
                               // and not at the overshoot.
                               activeAnimation_ = ScaleTo(DefaultScale, openDecreaseDuration_, EaseOpenDecrease,
                                                          std::move(endCallback));
                             });
}

void ActivationScaleExaggeratedAnimationBehaviour::OnDeactivate(EndCallback endCallback) {
  activeAnimation_.Kill();
  engine::Transform* transform = TargetTransform();
  if (transform == nullptr) {
    if (endCallback) endCallback();
    return;
  }
  transform->SetLocalScale(DefaultScale);
  activeAnimation_ = ScaleTo(ScaleSmall, AnimationDuration, EaseClose, std::move(endCallback));
}

engine::Transform* ActivationScaleExaggeratedAnimationBehaviour::TargetTransform() {
  engine::ui::RectTransform* target = AnimationTarget.Get();
  if (target == nullptr) {
    engine::Log::Error(GetGameObject().Name() + ": activation animation has no target; it ends at once.");
    return nullptr;
  }
  return &target->GetTransform();
}

engine::tween::Tween ActivationScaleExaggeratedAnimationBehaviour::ScaleTo(const engine::Vector3& end, float seconds,
                                                                           engine::tween::Ease ease,
                                                                           std::function<void()> then) {
  engine::Transform* transform = TargetTransform();
  if (transform == nullptr) return {};
  return engine::tween::Scale(*transform, end, seconds)
      .SetEase(ease)
      .SetTarget(*this)
      .OnComplete([this, then = std::move(then)] {
        // Must come before then: the opening's first half stores the second tween in
        // activeAnimation_ from inside then, and clearing later would lose the handle that Kill
        // needs.
        activeAnimation_ = {};
        if (then) then();
      });
}

}  // namespace Game::Scripts::Behaviours
