/*
 * Keeps a yoyo scale tween in step with a keyed lock. Lock changes reach InternalEnable, which
 * clears the target's tweens, restores the rest scale and, when unlocked, starts afresh.
 * Initialize has to subscribe before a key is touched, so each entry point that may come first
 * checks for it.
 */
#include "ui/animations/PulseAnimationBehaviour.h"

#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"

namespace Game::Scripts::Behaviours {

void PulseAnimationBehaviour::SetEnable(bool enable, const std::string& hash) {
  if (!initialized_) Initialize();
  locker_.Lock(!enable, hash);
}

void PulseAnimationBehaviour::OnCreate() {
  if (!initialized_) Initialize();
}

void PulseAnimationBehaviour::OnDestroy() {
  locker_.LockStatusChanged().Unsubscribe(this, &PulseAnimationBehaviour::OnLockStatusChanged);
}

void PulseAnimationBehaviour::OnEnable() {
  if (!initialized_) Initialize();
  // On a first enable the component's own key was never taken, so this call starts the pulse
  // without waiting for a lock change. After a disable that key is still held here, and the
  // release below brings the start.
  InternalEnable(!locker_.IsLocked());
  locker_.Lock(false, ActiveKey());
}

void PulseAnimationBehaviour::OnDisable() { locker_.Lock(true, ActiveKey()); }

void PulseAnimationBehaviour::InternalEnable(bool enable) {
  pulsing_ = enable;
  engine::Transform* target = AnimationTarget.Get();
  if (target != nullptr) {
    // The old tween goes before the reset, or it would write over the rest scale.
    engine::tween::KillTweensOf(*target);
    target->SetLocalScale(DefaultScale);
    if (enable) {
      // Each start counts its own directions, so a restart mid-pulse never reports a half pulse as whole.
      auto directions = std::make_shared<int>(0);
      engine::tween::ScaleUniform(*target, EndValue, AnimationDuration)
          .SetTarget(*target)
          .SetLoops(-1, engine::tween::LoopType::Yoyo)
          .OnStepComplete([this, directions] {
            // A step is one direction: growing makes the count 1 and returns, shrinking makes it 2
            // and raises the event. At 1.0 seconds a direction, that is one event every 2 seconds.
            if (++*directions < 2) return;
            *directions = 0;
            animationStepCompleted_.Raise(this);
          });
    }
  }
  enabled_.Raise(this, enable);
}

void PulseAnimationBehaviour::OnLockStatusChanged(bool locked) { InternalEnable(!locked); }

void PulseAnimationBehaviour::Initialize() {
  initialized_ = true;
  locker_.LockStatusChanged().Subscribe(this, &PulseAnimationBehaviour::OnLockStatusChanged);
}

std::string PulseAnimationBehaviour::ActiveKey() const { return std::to_string(GetInstanceId()) + "Active"; }

}  // namespace Game::Scripts::Behaviours
