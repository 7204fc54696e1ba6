#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/animations/ActivationAnimationBehaviour.h"

namespace Game::Scripts::Behaviours {

/// Opens in two halves, growing past the full size to an overshoot scale and settling back onto it; closes
/// like the plain scale animation.
class ActivationScaleExaggeratedAnimationBehaviour : public ActivationAnimationBehaviour {
 public:
  /// Seconds of each half of the opening, whatever was authored.
  static constexpr float kOpenHalfDuration = 0.18f;

  /// The scale the target is at when closed.
  engine::Vector3 ScaleSmall{0.6f, 0.6f, 1.0f};
  /// Seconds of the closing.
  float AnimationDuration = 0.3f;
  /// Shape of the opening's growth to the overshoot.
  engine::tween::Ease EaseOpenIncrease = engine::tween::Ease::OutBack;
  /// Shape of the opening's settling onto the full size.
  engine::tween::Ease EaseOpenDecrease = engine::tween::Ease::InBack;
  /// Shape of the closing.
  engine::tween::Ease EaseClose = engine::tween::Ease::InBack;
  /// The overshoot scale the opening grows to first; authored.
  engine::Vector3 ScaleIncreased{1.1f, 1.1f, 1.0f};
  /// The target's full-size scale; authored.
  engine::Vector3 DefaultScale{1.0f, 1.0f, 1.0f};

  /// Snaps to the small scale, grows to ScaleIncreased, then settles on DefaultScale.
  void OnActivate(EndCallback endCallback) override;
  /// Snaps to DefaultScale and shrinks to the small scale.
  void OnDeactivate(EndCallback endCallback) override;

 protected:
  void OnCreate() override;

 private:
  /// The target's transform, or null (logged) without a target.
  engine::Transform* TargetTransform();
  /// Tweens the target's scale; on completion clears the running animation and runs then.
  engine::tween::Tween ScaleTo(const engine::Vector3& end, float seconds, engine::tween::Ease ease,
                               std::function<void()> then);

  engine::tween::Tween activeAnimation_;
  float openIncreaseDuration_ = kOpenHalfDuration;
  float openDecreaseDuration_ = kOpenHalfDuration;
};

}  // namespace Game::Scripts::Behaviours
