#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A weak reference to an engine object: {index, generation}. Reads as null once the object is
/// destroyed, also after its slot has been reused by a newer object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object != nullptr ? object->GetHandle() : Handle{}) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

  /// The object, or null once it has been destroyed; valid until the end of the frame.
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
    return static_cast<T*>(ResolveHandle(handle_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// Whether the object exists and is not due for destruction.
  bool IsLive() const { return engine::IsLive(handle_); }
  Handle GetHandle() const { return handle_; }
  bool IsNull() const { return handle_.IsNull(); }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  Handle handle_;
};

/// A Ref to a derived type when the object is of that type; null otherwise.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
