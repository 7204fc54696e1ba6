#pragma once

#include "engine/base/Handle.h"

namespace engine {

/// Base of everything that lives in the scene: game objects and their components.
/// Each has an identity integer that is never reused and a generation-checked handle.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the whole run; also the object's hash code in lock keys and texts.
  int GetInstanceId() const { return instanceId_; }
  /// The handle every Ref to this object holds; reads as absent once the object is destroyed.
  Handle GetHandle() const { return handle_; }
  /// True once Destroy was called; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  /// Destroys the object at the end of the frame (children and components with it); null is ignored.
  static void Destroy(Object* object);

 protected:
  Object();

  /// Marks this object (and what it owns) as due for destruction.
  virtual void MarkDestroyRequested();

 private:
  friend class Engine;
  friend class GameObject;

  Handle handle_;
  int instanceId_ = 0;
  bool destroyRequested_ = false;
};

/// Finds a live object by handle; null once it is gone.
inline Object* ResolveHandle(Handle handle) { return static_cast<Object*>(detail::FindHandle(handle)); }

}  // namespace engine
