#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// The loaded scene: owns every game object. Unloading destroys every top-level object that is not
/// kept across scene loads.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Top-level objects, in creation order (a reparented object goes to the back).
  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  /// Destroys, at the end of the frame, every top-level object not kept across scene loads.
  void Unload();
  /// First top-level object with this name, or null.
  GameObject* FindRoot(std::string_view name) const;
  /// Objects alive now, for leak reports.
  size_t ObjectCount() const { return objects_.size(); }

  /// The first component of type T on an object that is active in the hierarchy, searching top-level
  /// objects in order, depth first.
  template <class T>
  T* FindFirstActive() const;

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  void Release(GameObject* object);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Scene::FindFirstActive() const {
  for (GameObject* root : roots_)
    if (T* found = root->GetComponentInChildren<T>(false)) return found;
  return nullptr;
}

}  // namespace engine
