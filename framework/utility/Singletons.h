#pragma once

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace Qelvane::Plugins::Utility {

/// Base of scene controllers placed by the scene's authors. Instance finds the scene's one active T
/// when first needed, searches again on every read while there is none (logging an error each time),
/// and never creates one.
template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  /// The scene's T, or null; valid until the end of the frame.
  static T* Instance() {
    if (!instance_) instance_ = engine::Engine::Current().GetScene().template FindFirstActive<T>();
    if (!instance_)
      engine::Log::Error("An instance of " + engine::TypeName<T>() + " is needed in the scene, but there is none.");
    return instance_.Get();
  }

 protected:
  SingletonBehaviour() = default;

 private:
  static inline engine::Ref<T> instance_;
};

/// Base of plain controllers: the one instance is made on first use and kept for the whole run.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
};

}  // namespace Qelvane::Plugins::Utility
