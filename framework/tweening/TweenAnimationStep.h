#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Game::Scripts::Utility::AnimationUtility {

/// A move of the object to a position in metres.
struct PositionAnimation {
  engine::Vector3 EndValue{0.0f};
  /// Seconds.
  float Duration = 0.0f;
  engine::tween::Ease Easing = engine::tween::Ease::OutQuad;
  /// Whether EndValue is an offset from the position the move starts at.
  bool IsRelative = false;
  /// Whether EndValue is relative to the parent rather than in world space.
  bool IsLocal = false;
  /// Whether the move waits Delay seconds first.
  bool Delayed = false;
  float Delay = 0.0f;
};

/// A turn of the object to Euler angles in degrees, the shortest way.
struct RotationAnimation {
  engine::Vector3 EndValue{0.0f};
  /// Seconds.
  float Duration = 0.0f;
  engine::tween::Ease Easing = engine::tween::Ease::OutQuad;
  /// Whether EndValue is added to the angles the turn starts at.
  bool IsRelative = false;
  /// Whether EndValue is relative to the parent rather than in world space.
  bool IsLocal = false;
  /// Whether the turn waits Delay seconds first.
  bool Delayed = false;
  float Delay = 0.0f;
};

/// A change of the object's local scale.
struct ScaleAnimation {
  engine::Vector3 EndValue{1.0f};
  /// Seconds.
  float Duration = 0.0f;
  engine::tween::Ease Easing = engine::tween::Ease::OutQuad;
  /// Whether EndValue is an offset from the scale the change starts at.
  bool IsRelative = false;
  /// Whether the change waits Delay seconds first.
  bool Delayed = false;
  float Delay = 0.0f;
};

/// One authored step of a tween animation: a move, a turn or a scale, whichever flag comes first in that
/// order, with actions run when its tween starts and completes.
struct TweenAnimationStep {
  bool AnimatePosition = false;
  PositionAnimation Position;
  bool AnimateRotation = false;
  RotationAnimation Rotation;
  bool AnimateScale = false;
  ScaleAnimation Scale;
  /// Run when the step's tween starts (after its delay).
  std::vector<std::function<void()>> StartEvents;
  /// Run when the step's tween completes.
  std::vector<std::function<void()>> CompleteEvents;

  /// The step's tween on transform, not yet playing on its own so a sequence can take it; none when no
  /// flag is set.
  std::optional<engine::tween::Tween> GetTween(engine::Transform& transform) const;
};

}  // namespace Game::Scripts::Utility::AnimationUtility
