#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

/// Which way a rotation tween turns.
enum class RotateMode {
  /// The shortest way from the current rotation to the end one, never more than half a turn.
  Shortest,
  /// Every degree of the difference between the current and the end Euler angles: (0, 720, 0) spins twice.
  Beyond360,
};

// Every shortcut starts from the value read when its first loop begins and plays from the next tween step.
// Without a tween manager, each logs an error and returns a handle naming no tween.

/// Tweens a number from what getter reads to end over seconds, writing through setter. Give it a target
/// (SetTarget) when the setter touches an engine object, so it stops when that object goes.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
/// Tweens a vector; see the float overload.
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float seconds);
/// Tweens a colour, every channel alpha included; see the float overload.
Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end, float seconds);
/// Counts from `from` to `to` over seconds, handing every value to onValue.
Tween Value(float from, float to, float seconds, std::function<void(float)> onValue);

/// Moves to a world position in metres.
Tween Move(Transform& transform, const Vector3& end, float seconds);
/// Moves to a position in metres relative to the parent.
Tween MoveLocal(Transform& transform, const Vector3& end, float seconds);
/// Moves the local x coordinate only (metres).
Tween MoveLocalX(Transform& transform, float end, float seconds);
/// Moves the local y coordinate only (metres).
Tween MoveLocalY(Transform& transform, float end, float seconds);
/// Turns to world Euler angles in degrees.
Tween Rotate(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Turns to local Euler angles in degrees.
Tween RotateLocal(Transform& transform, const Vector3& endDegrees, float seconds,
                  RotateMode mode = RotateMode::Shortest);
/// Scales to a local scale.
Tween Scale(Transform& transform, const Vector3& end, float seconds);
/// Scales to the same local scale on every axis.
Tween ScaleUniform(Transform& transform, float end, float seconds);
/// Travels to a world position in metres in `jumps` hops (at least 1), each rising `power` metres above
/// the straight way there.
Tween Jump(Transform& transform, const Vector3& end, float power, int jumps, float seconds);

/// Fades the alpha of an engine object to endAlpha (0..1). get(target) reads either the alpha or a Color
/// and set(target, value) writes the same kind; only the alpha changes. get and set may be member function
/// pointers (&Image::GetColor, &Image::SetColor) or callables taking the target. The target is held by Ref
/// and is the tween's target.
template <class T, class Get, class Set>
  requires std::derived_from<T, Object>
Tween Fade(T& target, Get get, Set set, float endAlpha, float seconds) {
  using Read = std::remove_cvref_t<std::invoke_result_t<Get&, T&>>;
  Ref<T> ref(&target);
  auto getter = [ref, get]() -> float {
    T* object = ref.Get();
    if (object == nullptr) return 0.0f;
    if constexpr (std::same_as<Read, Color>) {
      return std::invoke(get, *object).a;
    } else {
      return static_cast<float>(std::invoke(get, *object));
    }
  };
  auto setter = [ref, get, set](float alpha) {
    T* object = ref.Get();
    if (object == nullptr) return;
    if constexpr (std::same_as<Read, Color>) {
      Color color = std::invoke(get, *object);
      color.a = alpha;
      std::invoke(set, *object, color);
    } else {
      static_cast<void>(get);  // only colours read before they write
      std::invoke(set, *object, static_cast<Read>(alpha));
    }
  };
  return To(std::move(getter), std::move(setter), endAlpha, seconds).SetTarget(target);
}

/// Tweens the Color of an engine object to end, every channel alpha included. get(target) reads the colour
/// and set(target, colour) writes it; see Fade for their forms.
template <class T, class Get, class Set>
  requires std::derived_from<T, Object>
Tween ColorTo(T& target, Get get, Set set, const Color& end, float seconds) {
  Ref<T> ref(&target);
  auto getter = [ref, get]() -> Color {
    T* object = ref.Get();
    return object != nullptr ? Color(std::invoke(get, *object)) : Color{};
  };
  auto setter = [ref, set](const Color& color) {
    if (T* object = ref.Get()) std::invoke(set, *object, color);
  };
  return To(std::move(getter), std::move(setter), end, seconds).SetTarget(target);
}

/// Tweens the fill amount (0..1, kept inside it) of an engine object such as a filled image; get(target)
/// reads it and set(target, amount) writes it; see Fade for their forms.
template <class T, class Get, class Set>
  requires std::derived_from<T, Object>
Tween Fill(T& target, Get get, Set set, float endAmount, float seconds) {
  Ref<T> ref(&target);
  auto getter = [ref, get]() -> float {
    T* object = ref.Get();
    return object != nullptr ? static_cast<float>(std::invoke(get, *object)) : 0.0f;
  };
  auto setter = [ref, set](float amount) {
    if (T* object = ref.Get()) std::invoke(set, *object, std::clamp(amount, 0.0f, 1.0f));
  };
  return To(std::move(getter), std::move(setter), std::clamp(endAmount, 0.0f, 1.0f), seconds).SetTarget(target);
}

}  // namespace engine::tween
