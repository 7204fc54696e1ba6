#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;

template <class T>
constexpr uint8_t FrameCallbacksOf();
template <class T>
constexpr bool HearsContactsOf();

/// A scene object: name, tag, layer, active flag, parent and ordered children, a Transform and
/// components. Created active at the top level of the scene unless a parent is given.
class GameObject final : public Object {
 public:
  /// Creates a new active object; valid until it is destroyed.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer index, 0 to 31.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; the enable and disable notifications of the whole
  /// subtree run inside this call.
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  /// Moves the object under a new parent (null: the top level). With worldPositionStays the world pose
  /// is kept; otherwise the local pose is. Refused with an error when the parent lies inside this object.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// First direct child with this name, or null.
  GameObject* FindChild(std::string_view name) const;
  bool IsChildOf(const GameObject* ancestor) const;

  Transform& GetTransform() const { return *transform_; }

  /// Changes whenever any object is created, destroyed, reparented, reordered, activated or deactivated, or any
  /// component is added, removed, enabled or disabled: what was read of the hierarchy while it stays the same
  /// still holds.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }
  /// The hierarchy version of the latest such change to this object or anything below it.
  uint64_t SubtreeVersion() const { return subtreeVersion_; }
  /// The hierarchy version of the latest such change to this object itself: its activation, parent, place
  /// among its siblings or components.
  uint64_t OwnVersion() const { return ownVersion_; }

  /// Whether the object survives scene unloads.
  bool IsKeptAcrossSceneLoads() const { return keepAcrossSceneLoads_; }
  /// Marks a top-level object to survive scene unloads (a child is moved to the top level first).
  void KeepAcrossSceneLoads();

  /// Adds a component; when the object is active it is created and enabled inside this call.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// First component of type T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// First component of type T on this object or above it.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Scene;
  friend class Template;

  explicit GameObject(std::string name);
  static GameObject* CreateUnderConstruction(std::string name, GameObject* parent);
  void FinishConstruction();
  void MarkDestroyRequested() override;
  Component* Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks);
  bool ComputeActiveInHierarchy() const;
  /// A change of that kind at the object: stamps it and every object above it.
  static void HierarchyChanged(GameObject& at);
  void LinkToParent(GameObject* parent);
  void DetachFromParent();
  static void ActivateTree(GameObject* object);
  static void DeactivateTree(GameObject* object);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  /// While a template is being built the object counts as inactive, so nothing is created half-built.
  bool underConstruction_ = false;
  bool keepAcrossSceneLoads_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  size_t sceneIndex_ = 0;
  uint64_t subtreeVersion_ = 0;
  uint64_t ownVersion_ = 0;

  static inline uint64_t hierarchyVersion_ = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  raw->hearsContacts_ = HearsContactsOf<T>();
  Attach(std::move(component), FrameCallbacksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (GameObject* child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_)
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
