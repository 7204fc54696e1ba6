/*
 * Switches a character between animation and physics and blends it back to its feet. OnStart
 * collects the bodies and colliders and makes them inert. Enabling the ragdoll frees them and
 * stops the animator; disabling it freezes them, stores the fallen pose and restarts the animator.
 * OnLateUpdate then moves the root to where the body fell and mixes the stored pose into the
 * animated one with a shrinking weight, until the state is Animated again. Relays on the bodies
 * keep the list of parts touching the ground.
 */
#include "gameplay/helpers/RagdollHelper.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/relays/ColliderBehaviour.h"

namespace Game::Scripts::Helpers {
namespace {

using Behaviours::ColliderBehaviour;

engine::Event<RagdollHelper&>& RagdolledEvent() {
  static engine::Event<RagdollHelper&> event;
  return event;
}

engine::Event<RagdollHelper&>& RagdollDisabledEvent() {
  static engine::Event<RagdollHelper&> event;
  return event;
}

// The order must follow the values of Bone, because BoneTransform uses the enum value as the index
// of the bone found under that name.
constexpr std::array<const char*, 4> kBoneNames = {"Hips", "Head", "LeftToes", "RightToes"};

/// A ray that starts inside a part of this body is moved on past it by this much, metres.
constexpr float kRayNudge = 0.001f;

// Searches depth first, starting with the object itself; if a name occurs twice, the first one in
// child order wins.
engine::Transform* FindByName(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object.GetTransform();
  for (engine::GameObject* child : object.Children())
    if (engine::Transform* found = FindByName(*child, name)) return found;
  return nullptr;
}

/// The part of v across the vertical, normalised; zero when v is upright.
engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : engine::Vector3(0.0f);
}

}  // namespace

engine::EventView<RagdollHelper&> RagdollHelper::Ragdolled() { return RagdolledEvent().View(); }

engine::EventView<RagdollHelper&> RagdollHelper::RagdollDisabled() { return RagdollDisabledEvent().View(); }

void RagdollHelper::OnStart() {
  std::vector<engine::Rigidbody*> bodies;
  GetGameObject().GetComponentsInChildren(bodies, true);
  std::vector<engine::Collider*> colliders;
  GetGameObject().GetComponentsInChildren(colliders, true);
  colliders_.assign(colliders.begin(), colliders.end());
  const engine::LayerMask field = engine::Layers::GetMask({"Field"});
  for (engine::Rigidbody* body : bodies) {
    rigidbodies_.emplace_back(body);
    // Only objects with a rigidbody become parts and are blended later; bones without one take the
    // animator's pose at once.
    bodyParts_.push_back(BodyPart{.transform = &body->GetTransform()});
    auto* relay = body->GetGameObject().AddComponent<ColliderBehaviour>();
    relay->Mask = field;
    // The handlers capture the relay so that the contact list knows which part touched the ground.
    engine::Ref<ColliderBehaviour> relayRef = relay;
    relaySubscriptions_.push_back(relay->ColliderEnter().Subscribe(
        GetHandle(), [this, relayRef](const engine::Collision&) { OnGroundEnter(relayRef); }));
    relaySubscriptions_.push_back(relay->ColliderExit().Subscribe(
        GetHandle(), [this, relayRef](const engine::Collision&) { OnGroundExit(relayRef); }));
    mass_ += body->Mass();
  }
  MakeInert();
}

void RagdollHelper::MakeInert() {
  for (const engine::Ref<engine::Rigidbody>& body : rigidbodies_)
    if (engine::Rigidbody* live = body.Get()) live->SetIsKinematic(true);
  for (const engine::Ref<engine::Collider>& collider : colliders_)
    if (engine::Collider* live = collider.Get()) live->SetEnabled(false);
}

void RagdollHelper::OnGroundEnter(engine::Ref<ColliderBehaviour> relay) {
  // A part is listed at most once, so the list counts touching parts, not contacts.
  if (std::find(groundContacts_.begin(), groundContacts_.end(), relay) == groundContacts_.end())
    groundContacts_.push_back(relay);
}

void RagdollHelper::OnGroundExit(engine::Ref<ColliderBehaviour> relay) { std::erase(groundContacts_, relay); }

void RagdollHelper::SetRagdollEnabled(bool enabled) {
  // Just two changes are accepted: Animated to Ragdolled, and Ragdolled to BlendToAnim. Repeated
  // calls do nothing, and neither does enabling during the blend.
  if (enabled && state_ == RagdollState::Animated) {
    for (const engine::Ref<engine::Rigidbody>& body : rigidbodies_)
      if (engine::Rigidbody* live = body.Get()) live->SetIsKinematic(false);
    for (const engine::Ref<engine::Collider>& collider : colliders_)
      if (engine::Collider* live = collider.Get()) live->SetEnabled(true);
    // A running animator would overwrite the pose that physics gives the bones.
    if (engine::Animator* animator = FindAnimator()) animator->SetEnabled(false);
    state_ = RagdollState::Ragdolled;
    RagdolledEvent().Raise(*this);
  } else if (!enabled && state_ == RagdollState::Ragdolled) {
    MakeInert();
    ragdollingEndTime_ = engine::Time::TimeSinceStart();
    engine::Animator* animator = FindAnimator();
    if (animator != nullptr) animator->SetEnabled(true);
    state_ = RagdollState::BlendToAnim;
    // The bones still lie as physics left them. The pose is saved now because the restarted
    // animator will overwrite it, and it is the starting point of the blend.
    for (BodyPart& part : bodyParts_) {
      if (engine::Transform* transform = part.transform.Get()) {
        part.storedPosition = transform->Position();
        part.storedRotation = transform->Rotation();
      }
    }
    engine::Transform* leftToes = BoneTransform(Bone::LeftToes);
    engine::Transform* rightToes = BoneTransform(Bone::RightToes);
    if (leftToes != nullptr && rightToes != nullptr)
      ragdolledFeetPosition_ = 0.5f * (leftToes->Position() + rightToes->Position());
    if (engine::Transform* head = BoneTransform(Bone::Head)) ragdolledHeadPosition_ = head->Position();
    engine::Transform* hips = BoneTransform(Bone::Hips);
    if (hips != nullptr) ragdolledHipPosition_ = hips->Position();
    // A body lying on its back gets up one way, one lying on its belly the other.
    if (animator != nullptr && hips != nullptr)
      animator->SetFloat(hips->Forward().y > 0.0f ? "GetUpFromBack" : "GetUpFromBelly", 1.0f);
  }
}

void RagdollHelper::Reset() {
  // Only Ragdolled needs this, as the bodies are already inert during the blend. Unlike
  // SetRagdollEnabled(false), Reset skips the blend and raises no event.
  if (state_ == RagdollState::Ragdolled) MakeInert();
  if (engine::Animator* animator = FindAnimator()) animator->SetEnabled(true);
  state_ = RagdollState::Animated;
  groundContacts_.clear();
}

void RagdollHelper::OnLateUpdate() {
  if (state_ != RagdollState::BlendToAnim) return;
  const float sinceEnd = engine::Time::TimeSinceStart() - ragdollingEndTime_;
  engine::Transform* hips = BoneTransform(Bone::Hips);
  // The root is corrected before the parts are mixed, since moving it carries all bones along.
  if (sinceEnd <= kMecanimToGetUpTransitionTime && hips != nullptr) FollowFallenHips(*hips);

  // The weight stays 1 through the transition time and then falls to 0 over the blend time. If
  // those were 0.1 and 0.4 seconds, 0.3 seconds after the end would give 1 - 0.2 / 0.4 = 0.5.
  const float weight =
      std::clamp(1.0f - (sinceEnd - kMecanimToGetUpTransitionTime) / kRagdollToMecanimBlendTime, 0.0f, 1.0f);
  const engine::Transform* root = &GetTransform();
  for (const BodyPart& part : bodyParts_) {
    engine::Transform* transform = part.transform.Get();
    // The root is placed by FollowFallenHips; mixing in its stored pose would pull it away from
    // there.
    if (transform == nullptr || transform == root) continue;
    // Only the hips get a position. The other parts just rotate under their parents, which keeps
    // the limbs at their length.
    if (transform == hips) transform->SetPosition(glm::mix(transform->Position(), part.storedPosition, weight));
    transform->SetRotation(glm::slerp(transform->Rotation(), part.storedRotation, weight));
  }
  // The exact comparison works because clamp returns the bound 0.0f itself once the blend time is
  // over.
  if (weight == 0.0f) {
    state_ = RagdollState::Animated;
    groundContacts_.clear();
    RagdollDisabledEvent().Raise(*this);
  }
}

void RagdollHelper::FollowFallenHips(engine::Transform& hips) {
  engine::Transform& root = GetTransform();
  // Shifting the root by the gap between fallen and animated hips brings the hips back to where
  // they fell. With fallen hips at x = 5, animated hips at 3 and the root at 3.2, the root goes to
  // 5.2 and its hips to 5.
  engine::Vector3 newRootPosition = root.Position() + (ragdolledHipPosition_ - hips.Position());
  // Looked for from the fallen hips' height: the new root may already lie inside the ground it should stand on.
  const engine::Vector3 rayStart(newRootPosition.x, std::max(newRootPosition.y, ragdolledHipPosition_.y),
                                 newRootPosition.z);
  // Without ground below, the height from the hip shift stays.
  if (std::optional<float> ground = GroundBelow(rayStart)) newRootPosition.y = *ground;
  root.SetPosition(newRootPosition);

  engine::Transform* head = BoneTransform(Bone::Head);
  engine::Transform* leftToes = BoneTransform(Bone::LeftToes);
  engine::Transform* rightToes = BoneTransform(Bone::RightToes);
  if (head == nullptr || leftToes == nullptr || rightToes == nullptr) return;
  const engine::Vector3 ragdolled = Flat(ragdolledHeadPosition_ - ragdolledFeetPosition_);
  const engine::Vector3 animated = Flat(head->Position() - 0.5f * (leftToes->Position() + rightToes->Position()));
  // A zero vector means that feet and head lie one above the other, which gives no heading; the
  // root then keeps its rotation.
  if (ragdolled == engine::Vector3(0.0f) || animated == engine::Vector3(0.0f)) return;
  // The quaternion turns its first vector onto its second. Both are level, so the added turn is
  // about the vertical and lines the animated body up with the fallen one.
  root.SetRotation(root.Rotation() * engine::Quaternion(animated, ragdolled));
}

std::optional<float> RagdollHelper::GroundBelow(const engine::Vector3& point) const {
  // The nearest hit below is the highest; hits on this body's own parts are passed through.
  engine::Vector3 from = point;
  for (;;) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, engine::Vector3(0.0f, -1.0f, 0.0f), hit)) return std::nullopt;
    const engine::Transform* transform = hit.GetTransform();
    const bool own = transform != nullptr && (&transform->GetGameObject() == &GetGameObject() ||
                                              transform->GetGameObject().IsChildOf(&GetGameObject()));
    if (!own) return hit.point.y;
    // Restarting just below the hit makes each pass go lower: a hit on an own part at height 1.0
    // continues from 0.999. The loop ends at the first foreign hit or when nothing is left below.
    from = hit.point - engine::Vector3(0.0f, kRayNudge, 0.0f);
  }
}

engine::Animator* RagdollHelper::FindAnimator() {
  // A failed search is repeated on the next call, so an animator added later is still found.
  if (!animator_) animator_ = GetGameObject().GetComponent<engine::Animator>();
  return animator_.Get();
}

engine::Transform* RagdollHelper::BoneTransform(Bone bone) {
  if (!bonesCached_) {
    // Set before the search, so it runs once: a missing bone is warned about a single time and
    // stays null, which callers have to check.
    bonesCached_ = true;
    engine::Animator* animator = FindAnimator();
    engine::GameObject& rig = animator != nullptr ? animator->GetGameObject() : GetGameObject();
    for (size_t i = 0; i < kBoneNames.size(); ++i) {
      bones_[i] = FindByName(rig, kBoneNames[i]);
      if (!bones_[i])
        engine::Log::Warning("The ragdoll of '" + GetGameObject().Name() + "' has no bone named '" + kBoneNames[i] +
                             "'; it gets up without it.");
    }
  }
  return bones_[static_cast<size_t>(bone)].Get();
}

}  // namespace Game::Scripts::Helpers
