#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts::Behaviours {

/// Named sets of objects that are shown together: activating a layout shows or hides each of its objects as
/// it says, deactivating hides them all, and callers look its objects up by key.
class LayoutBehaviour : public engine::Component {
 public:
  /// One object of a layout and whether the layout shows it.
  struct LayoutObject {
    engine::Ref<engine::GameObject> Object;
    bool DefaultActive = true;
  };
  /// A layout's objects by key.
  struct Layout {
    std::map<std::string, LayoutObject> LayoutObjects;
  };

  /// The layouts by id (authored).
  std::map<uint32_t, Layout> Layouts;

  /// Sets every object of the layout active as it says; an unknown id does nothing.
  void ActivateLayout(uint32_t layoutId);
  /// Hides every object of the layout; an unknown id does nothing.
  void DeactivateLayout(uint32_t layoutId);
  /// Writes the layout's object under the key to obj; false (obj null) when the layout or key is absent.
  bool FillLayoutObjectReference(uint32_t layoutId, const std::string& key, engine::GameObject*& obj) const;
  /// Writes a T of the layout's object under the key to obj: the object's own without searchInChildren; else
  /// the first T in the object and its children whose object passes predicator (any, without one). False
  /// (obj null) when the key or such a T is absent.
  template <class T>
  bool FillLayoutObjectReference(uint32_t layoutId, const std::string& key, T*& obj, bool searchInChildren = false,
                                 const std::function<bool(const engine::GameObject&)>& predicator = {}) const {
    obj = nullptr;
    engine::GameObject* object = nullptr;
    if (!FillLayoutObjectReference(layoutId, key, object)) return false;
    if (!searchInChildren) {
      obj = object->GetComponent<T>();
      return obj != nullptr;
    }
    std::vector<T*> found;
    object->GetComponentsInChildren(found);
    for (T* component : found) {
      if (!predicator || predicator(component->GetGameObject())) {
        obj = component;
        return true;
      }
    }
    return false;
  }
};

}  // namespace Game::Scripts::Behaviours
