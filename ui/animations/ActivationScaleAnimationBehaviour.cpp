/*
 * Plays opening and closing through one routine, Play, with the two scales swapped and a different
 * ease. activeAnimation_ holds the running tween, so a new request can stop the old one.
 */
#include "ui/animations/ActivationScaleAnimationBehaviour.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts::Behaviours {

void ActivationScaleAnimationBehaviour::OnActivate(EndCallback endCallback) {
  Play(ScaleSmall, DefaultScale, EaseOpen, std::move(endCallback));
}

void ActivationScaleAnimationBehaviour::OnDeactivate(EndCallback endCallback) {
  Play(DefaultScale, ScaleSmall, EaseClose, std::move(endCallback));
}

void ActivationScaleAnimationBehaviour::Play(const engine::Vector3& from, const engine::Vector3& to,
                                             engine::tween::Ease ease, EndCallback endCallback) {
  activeAnimation_.Kill();
  // A button configured before its first activation asks before this component was created.
  if (AnimationTarget.Get() == nullptr) Initialize();
  engine::ui::RectTransform* target = AnimationTarget.Get();
  if (target == nullptr) {
    engine::Log::Error(GetGameObject().Name() + ": activation animation has no target; it ends at once.");
    // The end action still runs, so a caller waiting for the animation to finish is not left
    // hanging.
    if (endCallback) endCallback();
    return;
  }
  engine::Transform& transform = target->GetTransform();
  // Starts from the fixed scale even when an animation was cut short halfway.
  transform.SetLocalScale(from);
  activeAnimation_ = engine::tween::Scale(transform, to, AnimationDuration)
                         .SetEase(ease)
                         .SetTarget(*this)
                         .OnComplete([this, endCallback = std::move(endCallback)] {
                           // Cleared before the end action, which may start another animation;
                           // clearing afterwards would wipe the new tween's handle.
                           activeAnimation_ = {};
                           if (endCallback) endCallback();
                         });
}

}  // namespace Game::Scripts::Behaviours
