/*
 * Records the object's local pose at creation and puts it back before each play, so relative steps
 * begin from the same place every time. Each play builds a new sequence, and looping is a chain in
 * which one play's completion starts the next. Stop therefore ends a loop by killing the sequence
 * before it completes.
 */
#include "framework/tweening/TweenAnimation.h"

#include "engine/core/Ref.h"

namespace Game::Scripts::Utility::AnimationUtility {

void TweenAnimation::OnCreate() {
  engine::Component::OnCreate();
  const engine::Transform& transform = GetTransform();
  localPosition_ = transform.LocalPosition();
  localRotation_ = transform.LocalRotation();
  localScale_ = transform.LocalScale();
  if (PlayOnCreate) Play();
}

void TweenAnimation::Play() {
  if (!Looped) {
    PlayOnce();
    return;
  }
  loopsLeft_ = Loops;
  PlayLooped();
}

void TweenAnimation::Stop() {
  if (sequence_.IsActive()) sequence_.Kill();
}

void TweenAnimation::PlayLooped() {
  if (loopsLeft_ == 0) return;
  PlayOnce().OnComplete([self = engine::Ref<TweenAnimation>(this)] {
    TweenAnimation* animation = self.Get();
    if (animation == nullptr) return;
    // With Loops at 2 the count goes 2, 1, 0 and PlayLooped then returns; a negative count is not
    // lowered.
    if (animation->loopsLeft_ > 0) --animation->loopsLeft_;
    animation->PlayLooped();
  });
}

engine::tween::Sequence TweenAnimation::PlayOnce() {
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(localPosition_);
  transform.SetLocalRotation(localRotation_);
  transform.SetLocalScale(localScale_);
  sequence_ = engine::tween::NewSequence();
  for (const TweenAnimationStep& step : Steps)
    if (const std::optional<engine::tween::Tween> tween = step.GetTween(transform)) sequence_.Append(*tween);
  if (Delayed) sequence_.SetDelay(Delay);
  sequence_.SetTarget(*this);
  return sequence_;
}

}  // namespace Game::Scripts::Utility::AnimationUtility
