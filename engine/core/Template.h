#pragma once

#include <functional>
#include <string>

#include "engine/core/Transform.h"

namespace engine {

class GameObject;

/// An authored object: a named builder that assembles a root object with its components and children.
/// Instantiate builds the whole tree first and only then activates it, so every component's OnCreate
/// sees its finished neighbours. The root's local pose is the template's.
class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template(std::string name, Builder builder);

  const std::string& Name() const { return name_; }

  /// Builds a new instance under parent (null: the top level) at the template's local pose.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  /// Authored local pose of the root, applied to every instance.
  Template& WithPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale = Vector3(1.0f));

 private:
  std::string name_;
  Builder builder_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
};

}  // namespace engine
