#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine
namespace Game::Scripts::Behaviours {
class ColliderBehaviour;
}

namespace Game::Scripts::Helpers {

/// Where a rigged body is: played by its animator, limp under physics, or blending from the limp pose back into
/// the animation.
enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

/// A physics ragdoll on a rigged body. When it starts, the rigid bodies and colliders below it go inert (kinematic,
/// switched off) and each body part gets a contact relay for the "Field" layer. Enabling the ragdoll hands the
/// body to physics; disabling it blends the limbs from where they lie back into the animation over half a second,
/// keeping the hips where they fell and the body turned the way it lay, while the get-up animation starts.
/// The rig's bones are found under the animator by name: "Hips", "Head", "LeftToes" and "RightToes".
class RagdollHelper final : public engine::Component {
 public:
  /// Seconds the limbs take to blend back into the animation.
  static constexpr float kRagdollToMecanimBlendTime = 0.5f;
  /// Seconds at the start of the blend in which the root follows the fallen hips.
  static constexpr float kMecanimToGetUpTransitionTime = 0.05f;

  /// Raised with the helper when its body goes limp.
  static engine::EventView<RagdollHelper&> Ragdolled();
  /// Raised with the helper when its body is back in the animation.
  static engine::EventView<RagdollHelper&> RagdollDisabled();

  /// A body to push the ragdoll with, set in the scene content.
  engine::Ref<engine::Rigidbody> ForceRigidbody;

  /// Whether the body is limp under physics.
  bool RagdollEnabled() const { return state_ == RagdollState::Ragdolled; }
  /// true from the animated state: the body goes limp. false while limp: the blend back begins.
  void SetRagdollEnabled(bool enabled);
  /// Disables the ragdoll at once, back in the animation, and forgets the ground contacts.
  void Reset();

  RagdollState State() const { return state_; }
  /// Whether a body part touches the field.
  bool IsGrounded() const { return !groundContacts_.empty(); }
  /// The body parts' summed mass, kilograms.
  float Mass() const { return mass_; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  enum class Bone { Hips, Head, LeftToes, RightToes };

  struct BodyPart {
    engine::Ref<engine::Transform> transform;
    engine::Vector3 storedPosition{0.0f};
    engine::Quaternion storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void MakeInert();
  void OnGroundEnter(engine::Ref<Behaviours::ColliderBehaviour> relay);
  void OnGroundExit(engine::Ref<Behaviours::ColliderBehaviour> relay);
  engine::Animator* FindAnimator();
  /// The bone's transform, from the cache filled on first use; null when the rig has no such bone.
  engine::Transform* BoneTransform(Bone bone);
  /// Moves the root under the fallen hips, onto the ground below, turned the way the body lay.
  void FollowFallenHips(engine::Transform& hips);
  /// The highest point of anything but this body straight below the point, or none.
  std::optional<float> GroundBelow(const engine::Vector3& point) const;

  RagdollState state_ = RagdollState::Animated;
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies_;
  std::vector<engine::Ref<engine::Collider>> colliders_;
  std::vector<BodyPart> bodyParts_;
  std::vector<engine::Ref<Behaviours::ColliderBehaviour>> groundContacts_;
  std::vector<engine::Subscription> relaySubscriptions_;
  float mass_ = 0.0f;
  float ragdollingEndTime_ = -100.0f;
  engine::Vector3 ragdolledHipPosition_{0.0f};
  engine::Vector3 ragdolledHeadPosition_{0.0f};
  engine::Vector3 ragdolledFeetPosition_{0.0f};
  engine::Ref<engine::Animator> animator_;
  bool bonesCached_ = false;
  std::array<engine::Ref<engine::Transform>, 4> bones_;
};

}  // namespace Game::Scripts::Helpers
