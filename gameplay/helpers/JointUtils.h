#pragma once

namespace engine {
class CharacterJoint;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game::Scripts::Helpers {

/// Hooks limbs on and off the bodies they hang from.
class JointUtils {
 public:
  /// Hangs the object's character joint from body; an object without a joint gets a warning in the log instead.
  static void ConnectJoint(engine::GameObject& jointObject, engine::Rigidbody* body);
  /// Lets the joint go of the body it hangs from.
  static void DestroyJoint(engine::CharacterJoint& joint);
};

}  // namespace Game::Scripts::Helpers
