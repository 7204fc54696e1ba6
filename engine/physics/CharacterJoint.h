#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Rigidbody;

/// Creation parameters of a character joint.
struct CharacterJointDesc {
  Vector3 anchor{0.0f};            ///< metres, in the joint object's local space
  Vector3 axis{1.0f, 0.0f, 0.0f};  ///< the twist axis, in the joint object's local space
  float swingLimit = 40.0f;        ///< degrees either side of the twist axis
  float twistLimit = 20.0f;        ///< degrees either side, about the twist axis
};

/// Holds the rigidbody on its object to a connected rigidbody at the anchor, the way a limb hangs from the body:
/// it swings within a cone and twists a little, and the two bodies no longer collide with each other. The joint
/// is made in the physics world at the first fixed step in which both bodies are there and one of them is
/// dynamic, from the pose they have then, and made again whenever either body is rebuilt (a kinematic body made
/// dynamic). Without a connected body it holds nothing.
class CharacterJoint final : public Component {
 public:
  CharacterJoint() = default;
  explicit CharacterJoint(const CharacterJointDesc& desc) : desc_(desc) {}

  /// The body this one hangs from, or null; valid until the end of the frame.
  Rigidbody* ConnectedBody() const;
  /// Sets the body this one hangs from; null lets go. Taken at the next fixed step.
  void SetConnectedBody(Rigidbody* body);
  /// Anchor, axis and limits.
  const CharacterJointDesc& Desc() const { return desc_; }
  /// Whether the physics world held the two bodies together in the last fixed step.
  bool IsHolding() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  CharacterJointDesc desc_;
  Ref<Rigidbody> connectedBody_;
  /// Whether the physics world keeps this joint.
  bool inWorld_ = false;
};

}  // namespace engine
