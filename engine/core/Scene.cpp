/*
 * Owns the game objects in an unordered array, each storing its own index there, and lists
 * parentless ones separately in sibling order.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

Scene::Scene() = default;
Scene::~Scene() = default;

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void Scene::Release(GameObject* object) {
  size_t index = object->sceneIndex_;
  std::unique_ptr<GameObject> released = std::move(objects_[index]);
  // The last object fills the gap: releasing index 1 of 4 moves object 3 to 1. Releasing the last
  // skips this, its slot being null already.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  // Destructors run only once array and indices agree again.
  released.reset();
}

void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }

void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

// Only marks and queues the roots; a child goes with its root even when flagged to be kept.
void Scene::Unload() {
  const std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots)
    if (!root->IsKeptAcrossSceneLoads()) Object::Destroy(root);
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (GameObject* root : roots_)
    if (root->Name() == name) return root;
  return nullptr;
}

}  // namespace engine
