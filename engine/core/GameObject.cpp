#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children are freed before their parent, so nothing may walk down into them from here.
  children_.clear();
  // Then the components, which may still look at their object while they are destroyed.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  GameObject* object = CreateUnderConstruction(std::move(name), parent);
  object->FinishConstruction();
  return object;
}

GameObject* GameObject::CreateUnderConstruction(std::string name, GameObject* parent) {
  GameObject* object = Engine::Current().GetScene().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  object->underConstruction_ = true;
  auto transform = std::make_unique<Transform>();
  object->transform_ = transform.get();
  transform->gameObject_ = object;
  object->components_.push_back(std::move(transform));
  object->LinkToParent(parent);
  return object;
}

void GameObject::FinishConstruction() {
  underConstruction_ = false;
  if (ComputeActiveInHierarchy()) ActivateTree(this);
}

bool GameObject::ComputeActiveInHierarchy() const {
  if (!activeSelf_ || underConstruction_) return false;
  return parent_ == nullptr || parent_->activeInHierarchy_;
}

// Activation runs parent first: each component of the object, in order, gets OnCreate (the first time
// only) and then OnEnable (when it is enabled); then each child that is itself active, depth first.
// Every step re-checks the state, so a callback that deactivates, reparents or adds objects during the
// walk leaves it consistent instead of undefined.
void GameObject::ActivateTree(GameObject* object) {
  if (object->activeInHierarchy_ || !object->ComputeActiveInHierarchy()) return;
  object->activeInHierarchy_ = true;
  HierarchyChanged(*object);
  for (size_t i = 0; i < object->components_.size(); ++i) {
    if (!object->activeInHierarchy_) return;
    object->components_[i]->DeliverActivation();
  }
  const std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) {
    if (!object->activeInHierarchy_) return;
    if (child->parent_ == object) ActivateTree(child);
  }
}

// Deactivation runs children first (deepest first), then the object's own components in order: each
// component that had OnEnable gets OnDisable, and the routines it hosts stop. A callback that
// re-activates the object ends this walk; the activation it started has already put things right.
void GameObject::DeactivateTree(GameObject* object) {
  if (!object->activeInHierarchy_) return;
  object->activeInHierarchy_ = false;
  HierarchyChanged(*object);
  const std::vector<GameObject*> children = object->children_;
  for (GameObject* child : children) {
    if (object->activeInHierarchy_) return;
    if (child->parent_ == object) DeactivateTree(child);
  }
  for (size_t i = 0; i < object->components_.size(); ++i) {
    if (object->activeInHierarchy_) return;
    object->components_[i]->DeliverDeactivation();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool shouldBeActive = ComputeActiveInHierarchy();
  if (shouldBeActive && !activeInHierarchy_) ActivateTree(this);
  if (!shouldBeActive && activeInHierarchy_) DeactivateTree(this);
}

void GameObject::HierarchyChanged(GameObject& at) {
  ++hierarchyVersion_;
  at.ownVersion_ = hierarchyVersion_;
  for (GameObject* object = &at; object != nullptr; object = object->parent_)
    object->subtreeVersion_ = hierarchyVersion_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* object = parent_; object != nullptr; object = object->parent_)
    if (object == ancestor) return true;
  return false;
}

void GameObject::LinkToParent(GameObject* parent) {
  parent_ = parent;
  HierarchyChanged(*this);
  transform_->InvalidateWorld();
  if (parent != nullptr) {
    parent->children_.push_back(this);
    if (parent->IsDestroyRequested()) MarkDestroyRequested();
  } else {
    Engine::Current().GetScene().AddRoot(this);
  }
}

void GameObject::DetachFromParent() {
  HierarchyChanged(*this);
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  } else {
    Engine::Current().GetScene().RemoveRoot(this);
  }
  parent_ = nullptr;
  transform_->InvalidateWorld();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
    Log::Error("Cannot move '" + name_ + "' under '" + parent->name_ +
               "', which is the object itself or lies inside it; move the child out first.");
    return;
  }
  const Vector3 position = transform_->Position();
  const Quaternion rotation = transform_->Rotation();
  const Vector3 scale = transform_->LossyScale();
  DetachFromParent();
  LinkToParent(parent);
  if (worldPositionStays) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    Vector3 parentScale = parent != nullptr ? parent->GetTransform().LossyScale() : Vector3(1.0f);
    for (int axis = 0; axis < 3; ++axis)
      if (parentScale[axis] != 0.0f) parentScale[axis] = scale[axis] / parentScale[axis];
    transform_->SetLocalScale(parentScale);
  }
  bool shouldBeActive = ComputeActiveInHierarchy();
  if (shouldBeActive && !activeInHierarchy_) ActivateTree(this);
  if (!shouldBeActive && activeInHierarchy_) DeactivateTree(this);
}

int GameObject::SiblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : Engine::Current().GetScene().RootObjects();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : Engine::Current().GetScene().roots_;
  HierarchyChanged(*this);
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

void GameObject::KeepAcrossSceneLoads() {
  if (parent_ != nullptr)
    Log::Warning("'" + name_ + "' is not a top-level object; it survives a scene unload only with its top-level parent.");
  keepAcrossSceneLoads_ = true;
}

void GameObject::MarkDestroyRequested() {
  Object::MarkDestroyRequested();
  for (auto& component : components_) component->MarkDestroyRequested();
  for (GameObject* child : children_) child->MarkDestroyRequested();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameCallbacks) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->frameCallbacks_ = frameCallbacks;
  HierarchyChanged(*this);
  components_.push_back(std::move(component));
  if (IsDestroyRequested()) raw->MarkDestroyRequested();
  Engine::Current().RegisterComponent(raw);
  if (activeInHierarchy_) raw->DeliverActivation();
  return raw;
}

}  // namespace engine
