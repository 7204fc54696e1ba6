#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

/// Sends an event to the handler components of an object. Only active and enabled components of an
/// active object receive it.
class ExecuteEvents {
 public:
  /// Whether the object has a component that would receive events of Handler now.
  template <class Handler>
  static bool CanHandle(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& component : object.Components())
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr) return true;
    return false;
  }

  /// The nearest object, from this one upward, that can handle Handler; null when none does.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->Parent())
      if (CanHandle<Handler>(*at)) return at;
    return nullptr;
  }

  /// Calls call(handler) on each receiving component of the object; false when none received it.
  template <class Handler, class Call>
  static bool Execute(GameObject* object, Call call) {
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    // A handler may add components; the ones present now receive the event. Destruction is deferred
    // to the end of the frame, so the pointers stay valid through the calls.
    std::vector<Component*> receivers;
    for (const auto& component : object->Components())
      if (dynamic_cast<Handler*>(component.get()) != nullptr) receivers.push_back(component.get());
    bool received = false;
    for (Component* component : receivers) {
      if (!component->IsActiveAndEnabled()) continue;
      call(*dynamic_cast<Handler*>(component));
      received = true;
    }
    return received;
  }

  /// Sends to the nearest object upward that can handle Handler; returns it, or null.
  template <class Handler, class Call>
  static GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target != nullptr) Execute<Handler>(target, call);
    return target;
  }
};

}  // namespace engine::ui
