/*
 * Turns one authored step into a tween. Absolute steps go straight to the engine's tween
 * shortcuts, while relative ones go through FromStart, which runs a plain number from 0 to 1 and
 * lets a writer turn that progress into a pose. GetTween picks the kind, Shaped adds ease and
 * delay, and the step's own actions are attached last.
 */
#include "framework/tweening/TweenAnimationStep.h"

#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/TweenShortcuts.h"

namespace Game::Scripts::Utility::AnimationUtility {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::tween::Tween;

/// Writes the pose at an eased progress between 0 and 1.
using Writer = std::function<void(Transform&, float)>;

/// A tween whose end depends on where it starts: begin reads the transform when the tween starts and
/// returns what writes each progress from there.
Tween FromStart(Transform& transform, float seconds, std::function<Writer(const Transform&)> begin) {
  // The getter and the setter below are separate closures, so they share this slot: the getter
  // fills it and the setter calls it. It stays empty until the tween has read its start, which is
  // why the setter checks it.
  auto writer = std::make_shared<Writer>();
  const engine::Ref<Transform> ref(&transform);
  return engine::tween::To(
             [ref, writer, begin = std::move(begin)] {
               // In a sequence the earlier steps have moved the object by now, so a start read
               // when the tween was built would be out of date.
               if (const Transform* start = ref.Get()) *writer = begin(*start);
               return 0.0f;
             },
             [ref, writer](float progress) {
               Transform* target = ref.Get();
               if (target != nullptr && *writer) (*writer)(*target, progress);
             },
             1.0f, seconds)
      .SetTarget(transform);
}

Tween MoveTween(Transform& transform, const PositionAnimation& move) {
  if (!move.IsRelative)
    return move.IsLocal ? engine::tween::MoveLocal(transform, move.EndValue, move.Duration)
                        : engine::tween::Move(transform, move.EndValue, move.Duration);
  // The offset and flag are captured by value because the lambda runs later and must not depend on
  // the settings reference.
  return FromStart(transform, move.Duration, [offset = move.EndValue, local = move.IsLocal](const Transform& t) {
    const Vector3 start = local ? t.LocalPosition() : t.Position();
    return Writer([start, offset, local](Transform& target, float progress) {
      // From x = 2 with an offset of 3, a progress of 0.5 gives 3.5 and a progress of 1 gives 5.
      const Vector3 position = start + offset * progress;
      local ? target.SetLocalPosition(position) : target.SetPosition(position);
    });
  });
}

Tween TurnTween(Transform& transform, const RotationAnimation& turn) {
  if (!turn.IsRelative)
    return turn.IsLocal ? engine::tween::RotateLocal(transform, turn.EndValue, turn.Duration)
                        : engine::tween::Rotate(transform, turn.EndValue, turn.Duration);
  return FromStart(transform, turn.Duration, [offset = turn.EndValue, local = turn.IsLocal](const Transform& t) {
    const Quaternion start = local ? t.LocalRotation() : t.Rotation();
    // The offset is added to the Euler angles rather than composed as a rotation: a start of (0,
    // 90, 0) plus (0, 45, 0) ends at (0, 135, 0). As only the end orientation is kept, an offset
    // of 270 about one axis is reached by turning 90 the other way.
    const Quaternion end = Transform::Euler(Transform::ToEuler(start) + offset);
    return Writer([start, end, local](Transform& target, float progress) {
      // glm's slerp takes the shortest way; the end is written exactly.
      const Quaternion rotation = progress == 1.0f ? end : glm::slerp(start, end, progress);
      local ? target.SetLocalRotation(rotation) : target.SetRotation(rotation);
    });
  });
}

Tween ScaleTween(Transform& transform, const ScaleAnimation& scale) {
  if (!scale.IsRelative) return engine::tween::Scale(transform, scale.EndValue, scale.Duration);
  return FromStart(transform, scale.Duration, [offset = scale.EndValue](const Transform& t) {
    return Writer([start = t.LocalScale(), offset](Transform& target, float progress) {
      target.SetLocalScale(start + offset * progress);
    });
  });
}

/// Applies the settings every kind shares.
template <class Settings>
Tween Shaped(Tween tween, const Settings& settings) {
  // A template, since the settings structs share these field names but no base type.
  tween.SetEase(settings.Easing);
  if (settings.Delayed) tween.SetDelay(settings.Delay);
  return tween;
}

std::function<void()> RunAll(const std::vector<std::function<void()>>& actions) {
  // Captures a copy of the list, so the tween's handler does not rely on the step staying alive or
  // unchanged.
  return [actions] {
    for (const std::function<void()>& action : actions)
      if (action) action();
  };
}

}  // namespace

std::optional<Tween> TweenAnimationStep::GetTween(Transform& transform) const {
  std::optional<Tween> tween;
  if (AnimatePosition)
    tween = Shaped(MoveTween(transform, Position), Position);
  else if (AnimateRotation)
    tween = Shaped(TurnTween(transform, Rotation), Rotation);
  else if (AnimateScale)
    tween = Shaped(ScaleTween(transform, Scale), Scale);
  else
    return std::nullopt;
  if (!StartEvents.empty()) tween->OnStart(RunAll(StartEvents));
  if (!CompleteEvents.empty()) tween->OnComplete(RunAll(CompleteEvents));
  return tween;
}

}  // namespace Game::Scripts::Utility::AnimationUtility
