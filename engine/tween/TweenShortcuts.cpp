/*
 * Builds tweens by pairing a getter and a setter with an end value and a mixing function; Start
 * wraps them in a ValueTween and hands it to the current manager. Nothing is read or written at
 * that point. The getter runs when the first loop begins, so a tween placed later in a sequence
 * starts from whatever value it finds then. Transform tweens go through Ref and also name the
 * transform as their target, which lets the manager drop them once it is gone.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {
namespace {

// Progress is not clamped, so an ease that overshoots carries past the end: from 2 to 10, progress
// 1.1 gives 10.8.
template <class T>
T Lerp(const T& start, const T& end, float progress) {
  return start + (end - start) * progress;
}

Color LerpColor(const Color& start, const Color& end, float progress) {
  return Color{Lerp(start.r, end.r, progress), Lerp(start.g, end.g, progress), Lerp(start.b, end.b, progress),
               Lerp(start.a, end.a, progress)};
}

template <class T>
Tween Start(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter, const T& end, float seconds,
            typename ValueTween<T>::Mixer mixer, TweenTarget target,
            typename ValueTween<T>::Preparer preparer = nullptr) {
  TweenManager* manager = TweenManager::TryCurrent();
  if (manager == nullptr) {
    Log::Error("No tween manager is running; the tween was not created.");
    return Tween();
  }
  auto state = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, std::move(mixer),
                                                std::move(preparer));
  // The negated test also catches NaN, which fails this comparison just as a negative value does.
  // With a duration of 0, PositionAt reports the end as soon as the delay has passed.
  if (!(seconds >= 0.0f)) {
    Log::Error("A tween's duration must be zero or more seconds; it completes at once.");
    seconds = 0.0f;
  }
  state->duration = seconds;
  state->target = target;
  return Tween(manager->Add(std::move(state)));
}

// The transform is read and written through its Ref, so a tween never touches one that is gone.
template <class T, class Read>
auto Getter(Transform& transform, Read read) {
  return [ref = Ref<Transform>(&transform), read]() -> T {
    const Transform* object = ref.Get();
    // A getter has to return something, so a missing transform reads as a value-initialised T; the
    // matching setter then writes nothing.
    return object != nullptr ? read(*object) : T{};
  };
}

template <class T, class Write>
auto Setter(Transform& transform, Write write) {
  return [ref = Ref<Transform>(&transform), write](const T& value) {
    if (Transform* object = ref.Get()) write(*object, value);
  };
}

// The mode decides what is interpolated. Beyond360 mixes Euler angles as plain numbers, so going
// from 0 to 720 degrees passes 360 at progress 0.5 and both turns show. Otherwise quaternions are
// mixed, which hold an orientation and no turn count. The local flag picks the same space for
// reading and writing.
Tween RotateWith(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode, bool local) {
  if (mode == RotateMode::Beyond360) {
    return Start<Vector3>(
        Getter<Vector3>(transform, [local](const Transform& t) { return local ? t.LocalEulerAngles() : t.EulerAngles(); }),
        Setter<Vector3>(transform,
                        [local](Transform& t, const Vector3& degrees) {
                          local ? t.SetLocalEulerAngles(degrees) : t.SetEulerAngles(degrees);
                        }),
        endDegrees, seconds, Lerp<Vector3>, transform);
  }
  // An end of (0, 720, 0) is the same orientation as no rotation here, and slerp takes the shorter
  // arc between the two orientations.
  return Start<Quaternion>(
      Getter<Quaternion>(transform, [local](const Transform& t) { return local ? t.LocalRotation() : t.Rotation(); }),
      Setter<Quaternion>(transform,
                         [local](Transform& t, const Quaternion& rotation) {
                           local ? t.SetLocalRotation(rotation) : t.SetRotation(rotation);
                         }),
      Transform::Euler(endDegrees), seconds,
      [](const Quaternion& start, const Quaternion& end, float progress) { return glm::slerp(start, end, progress); },
      transform);
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
  return Start<float>(std::move(getter), std::move(setter), end, seconds, Lerp<float>, {});
}

Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float seconds) {
  return Start<Vector3>(std::move(getter), std::move(setter), end, seconds, Lerp<Vector3>, {});
}

Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end, float seconds) {
  return Start<Color>(std::move(getter), std::move(setter), end, seconds, LerpColor, {});
}

// The getter returns the captured from, so the start is fixed when the tween is created.
Tween Value(float from, float to, float seconds, std::function<void(float)> onValue) {
  return Start<float>([from] { return from; }, std::move(onValue), to, seconds, Lerp<float>, {});
}

Tween Move(Transform& transform, const Vector3& end, float seconds) {
  return Start<Vector3>(Getter<Vector3>(transform, [](const Transform& t) { return t.Position(); }),
                        Setter<Vector3>(transform, [](Transform& t, const Vector3& v) { t.SetPosition(v); }), end,
                        seconds, Lerp<Vector3>, transform);
}

Tween MoveLocal(Transform& transform, const Vector3& end, float seconds) {
  return Start<Vector3>(Getter<Vector3>(transform, [](const Transform& t) { return t.LocalPosition(); }),
                        Setter<Vector3>(transform, [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }),
                        end, seconds, Lerp<Vector3>, transform);
}

Tween MoveLocalX(Transform& transform, float end, float seconds) {
  return Start<float>(Getter<float>(transform, [](const Transform& t) { return t.LocalPosition().x; }),
                      Setter<float>(transform,
                                    [](Transform& t, float x) {
                                      // The whole position is read again at each write, so y and z
                                      // keep what other code gave them, and an x and a y tween can
                                      // run on one transform together.
                                      Vector3 position = t.LocalPosition();
                                      position.x = x;
                                      t.SetLocalPosition(position);
                                    }),
                      end, seconds, Lerp<float>, transform);
}

Tween MoveLocalY(Transform& transform, float end, float seconds) {
  return Start<float>(Getter<float>(transform, [](const Transform& t) { return t.LocalPosition().y; }),
                      Setter<float>(transform,
                                    [](Transform& t, float y) {
                                      Vector3 position = t.LocalPosition();
                                      position.y = y;
                                      t.SetLocalPosition(position);
                                    }),
                      end, seconds, Lerp<float>, transform);
}

Tween Rotate(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode) {
  return RotateWith(transform, endDegrees, seconds, mode, false);
}

Tween RotateLocal(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode) {
  return RotateWith(transform, endDegrees, seconds, mode, true);
}

Tween Scale(Transform& transform, const Vector3& end, float seconds) {
  return Start<Vector3>(Getter<Vector3>(transform, [](const Transform& t) { return t.LocalScale(); }),
                        Setter<Vector3>(transform, [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }), end,
                        seconds, Lerp<Vector3>, transform);
}

// Each axis starts from its own scale, so (1, 2, 4) scaled to 2 passes (1.5, 2, 3) at progress
// 0.5.
Tween ScaleUniform(Transform& transform, float end, float seconds) { return Scale(transform, Vector3(end), seconds); }

Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float seconds) {
  if (jumps < 1) {
    Log::Error("A jump tween needs at least one hop; making one.");
    // With 0 hops the phase below would stay at 0 and the path would be flat.
    jumps = 1;
  }
  // Each hop is a parabola over its share of the progress, peaking at `power` above the straight way.
  auto hop = [power, jumps](const Vector3& start, const Vector3& finish, float progress) {
    Vector3 position = Lerp(start, finish, progress);
    // The whole part of phase is the hop number and the rest is the place within that hop. With 2
    // jumps, progress 0.25 gives phase 0.5, the top of the first hop, and progress 0.5 gives phase
    // 1, the landing between the hops.
    const float phase = progress * static_cast<float>(jumps);
    const float within = phase - std::floor(phase);
    // The factor 4 * within * (1 - within) is 0 at either end of a hop and 1 in its middle, which
    // makes power the peak height.
    position.y += power * 4.0f * within * (1.0f - within);
    return position;
  };
  return Start<Vector3>(Getter<Vector3>(transform, [](const Transform& t) { return t.Position(); }),
                        Setter<Vector3>(transform, [](Transform& t, const Vector3& v) { t.SetPosition(v); }), end,
                        seconds, hop, transform);
}

}  // namespace engine::tween
