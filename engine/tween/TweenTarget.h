#pragma once

#include "engine/core/Object.h"

namespace engine::tween {

/// What a tween animates, for killing every tween of it and for its lifetime: an engine object (the tween
/// is dropped without callbacks once the object is destroyed or due for destruction), a plain pointer id
/// for anything else (identity only), or none.
class TweenTarget {
 public:
  /// No target.
  TweenTarget() = default;
  /// An engine object by handle.
  TweenTarget(Handle handle) : handle_(handle) {}
  /// An engine object.
  TweenTarget(const Object& object) : handle_(object.GetHandle()) {}
  /// Anything that is not an engine object, by address; its lifetime is not watched.
  static TweenTarget Id(const void* id) {
    TweenTarget target;
    target.id_ = id;
    return target;
  }

  /// Whether there is no target.
  bool IsNone() const { return handle_.IsNull() && id_ == nullptr; }
  /// The engine object's handle; null for ids and none.
  Handle GetHandle() const { return handle_; }
  /// The plain pointer id; null for engine objects and none.
  const void* GetId() const { return id_; }
  /// Whether tweens of it may still run: always for ids and none, while live for engine objects.
  bool IsLive() const { return handle_.IsNull() || engine::IsLive(handle_); }

  friend bool operator==(const TweenTarget&, const TweenTarget&) = default;

 private:
  Handle handle_;
  const void* id_ = nullptr;
};

}  // namespace engine::tween
