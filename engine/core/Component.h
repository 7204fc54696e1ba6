#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Routine;
struct Collision;

/// Id of a routine running on a component; 0 is none.
using RoutineId = uint64_t;

/// The per-frame component callbacks, each walked over its own list of the components whose type overrides it.
enum FrameCallback : uint8_t { kUpdateCallback, kFixedUpdateCallback, kLateUpdateCallback, kFrameCallbackCount };

template <class T>
constexpr uint8_t FrameCallbacksOf();
template <class T>
constexpr bool HearsContactsOf();

/// Base of every behaviour attached to a game object. The engine calls the lifecycle operations:
/// OnCreate once, when the object is first active; OnEnable/OnDisable whenever the component starts or
/// stops being active and enabled (inside SetActive, SetEnabled and reparenting); OnStart before the
/// first update; the per-frame and per-step updates while active and enabled; OnDisable then OnDestroy
/// at the end of the frame in which it was destroyed. A derived component calls its base's operation first.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  /// The component's own flag, separate from its object's active flag.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True between OnEnable and OnDisable: the object is active in the hierarchy and the component enabled.
  bool IsActiveAndEnabled() const { return enableDelivered_; }

  template <class T>
  T* GetComponent() const;

  /// Starts a routine hosted by this component and runs its first step now. The routine stops when
  /// this component's object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// The application was paused (true) or resumed (false).
  virtual void OnPause(bool paused) { (void)paused; }
  /// The application gained (true) or lost (false) focus.
  virtual void OnFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnQuit() {}

  // Physics callbacks, delivered after each fixed step by the physics world to every component of a collider's
  // object (and of its rigidbody's object), whether or not the component is enabled. The arguments are valid
  // during the call.

  /// A contact with another collider began; at least one of the two bodies is dynamic.
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  /// The contact lasted through another fixed step.
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  /// The contact ended; the collision carries no contact points.
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  /// A collider began overlapping a trigger; one of the two is a trigger.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  /// The overlap ended.
  virtual void OnTriggerExit(Collider& other) { (void)other; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class PhysicsWorld;
  template <class T>
  friend constexpr uint8_t FrameCallbacksOf();
  template <class T>
  friend constexpr bool HearsContactsOf();

  void MarkDestroyRequested() override;
  /// Sets whether OnEnable was delivered, and tells the frame loop's lists.
  void SetEnableDelivered(bool delivered);
  /// OnCreate the first time, then OnEnable when enabled; called as the object becomes active.
  void DeliverActivation();
  /// OnDisable when OnEnable was delivered, and stops the hosted routines.
  void DeliverDeactivation();
  /// Runs a lifecycle callback; a failure is logged and the frame goes on.
  template <class Callback>
  void SafeCall(Callback callback) {
    try {
      callback();
    } catch (const std::exception& exception) {
      ReportFailure(exception);
    }
  }
  void ReportFailure(const std::exception& exception);

  GameObject* gameObject_ = nullptr;
  size_t engineIndex_ = 0;
  uint8_t frameCallbacks_ = 0;
  // Whether its type overrides a physics callback: the physics world calls only those that do.
  bool hearsContacts_ = true;
  std::array<size_t, kFrameCallbackCount> callbackIndex_{};
  bool enabled_ = true;
  bool created_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

/// Bits of the per-frame callbacks that T, or a class between it and Component, overrides. A name that resolves
/// to Component's own is not overridden; an override resolves to its own class or, when not public, cannot be
/// named here, and counts either way.
template <class T>
constexpr uint8_t FrameCallbacksOf() {
  uint8_t callbacks = 0;
  if (!requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>; })
    callbacks |= 1u << kUpdateCallback;
  if (!requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>; })
    callbacks |= 1u << kFixedUpdateCallback;
  if (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>; })
    callbacks |= 1u << kLateUpdateCallback;
  return callbacks;
}

/// Whether T, or a class between it and Component, overrides one of the physics callbacks (as above).
template <class T>
constexpr bool HearsContactsOf() {
  using CollisionCallback = void (Component::*)(const Collision&);
  using TriggerCallback = void (Component::*)(Collider&);
  return !requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCallback>; } ||
         !requires { requires std::is_same_v<decltype(&T::OnCollisionStay), CollisionCallback>; } ||
         !requires { requires std::is_same_v<decltype(&T::OnCollisionExit), CollisionCallback>; } ||
         !requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCallback>; } ||
         !requires { requires std::is_same_v<decltype(&T::OnTriggerExit), TriggerCallback>; };
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

inline Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
