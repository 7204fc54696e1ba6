/*
 * Turns a stored name, pose and builder into a live object tree, holding activation back until the
 * tree is complete.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"

namespace engine {

Template::Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

Template& Template::WithPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  localPosition_ = position;
  localRotation_ = rotation;
  localScale_ = scale;
  return *this;
}

GameObject* Template::Instantiate(GameObject* parent) const {
  GameObject* root = GameObject::CreateUnderConstruction(name_, parent);
  Transform& transform = root->GetTransform();
  transform.SetLocalPosition(localPosition_);
  transform.SetLocalRotation(localRotation_);
  transform.SetLocalScale(localScale_);
  // Runs after the pose is set, so a builder can read or replace it; calling an empty
  // std::function would throw, hence the test.
  if (builder_) builder_(*root);
  root->FinishConstruction();
  return root;
}

}  // namespace engine
