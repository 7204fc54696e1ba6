#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/animations/ActivationAnimationBehaviour.h"

namespace Game::Scripts::Behaviours {

/// Opens by growing the target from a small scale to its full size and closes by shrinking it back, each
/// from its own fixed start scale.
class ActivationScaleAnimationBehaviour : public ActivationAnimationBehaviour {
 public:
  /// The scale the target is at when closed.
  engine::Vector3 ScaleSmall{0.6f, 0.6f, 1.0f};
  /// Seconds of the opening and of the closing.
  float AnimationDuration = 0.3f;
  /// Shape of the opening.
  engine::tween::Ease EaseOpen = engine::tween::Ease::OutBack;
  /// Shape of the closing.
  engine::tween::Ease EaseClose = engine::tween::Ease::InBack;
  /// The target's full-size scale; authored, or found by the game button's variant.
  engine::Vector3 DefaultScale{1.0f, 1.0f, 1.0f};

  /// Snaps to the small scale and grows to DefaultScale.
  void OnActivate(EndCallback endCallback) override;
  /// Snaps to DefaultScale and shrinks to the small scale.
  void OnDeactivate(EndCallback endCallback) override;

 protected:
  /// Kills the running animation without completing it, sets the start scale and tweens to the end.
  void Play(const engine::Vector3& from, const engine::Vector3& to, engine::tween::Ease ease, EndCallback endCallback);

 private:
  engine::tween::Tween activeAnimation_;
};

}  // namespace Game::Scripts::Behaviours
