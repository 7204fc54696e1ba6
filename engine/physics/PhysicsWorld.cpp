/*
 * Keeps a simulated body for each registered collider in line with the scene, steps the simulation
 * and tells components about contacts. In the Physics phase Step syncs entries and joints, then
 * either simulates sub-steps or, when nothing can move into contact, takes the cheaper Rest path.
 * Both compare the touching pairs with those of the step before and queue events, which Deliver
 * sends in the Contacts phase. Ray casts sync as well, so they see Transforms moved between steps.
 * An entry's index is its body's owner id; its serial, nonzero while in use, tells successive
 * users of a slot apart.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vector_relational.hpp>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

// Gives the same key in whichever order the serials come: 3 with 7 and 7 with 3 both put 7 in the
// upper half and 3 in the lower.
uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
  const uint32_t low = std::min(serialA, serialB);
  const uint32_t high = std::max(serialA, serialB);
  return (static_cast<uint64_t>(high) << 32) | low;
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction;
}

bool SameConfig(const auto& a, const auto& b) {
  return SameShape(a.shape, b.shape) && a.motion == b.motion && a.mass == b.mass && a.trigger == b.trigger &&
         a.ccd == b.ccd && a.material.bounciness == b.material.bounciness &&
         a.material.friction == b.material.friction && a.group == b.group && a.mask == b.mask &&
         a.family == b.family && a.centerOffset == b.centerOffset;
}

// Half the size of the world-axis box around a shape turned by rotation, metres.
Vector3 ShapeExtents(const ColliderShape& shape, const Quaternion& rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // With absolute values each world axis adds up the reach of all three local axes: a unit box
  // turned 45 degrees about z gets 0.354 + 0.354 = 0.707 along x and y.
  const glm::mat3 absolute(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
  switch (shape.kind) {
    case ColliderShapeKind::Box: return absolute * (shape.size * 0.5f);
    case ColliderShapeKind::Sphere: return Vector3(shape.radius);
    case ColliderShapeKind::Capsule: {
      const int axis = shape.direction >= 0 && shape.direction <= 2 ? shape.direction : 1;
      // Half the straight part between the round ends: height 2 and radius 0.5 leave 0.5. A height
      // below twice the radius is clamped to 0, which makes the capsule a sphere.
      const float halfSegment = std::max(0.0f, 0.5f * shape.height - shape.radius);
      return absolute[axis] * halfSegment + Vector3(shape.radius);
    }
  }
  return Vector3(0.0f);
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }
bool ValidDirection(int direction) { return direction >= 0 && direction <= 2; }

// The first solid collider on the object is the one a dynamic rigidbody simulates.
const Collider* FirstSolidCollider(const GameObject& object) {
  for (const auto& component : object.Components()) {
    const auto* collider = dynamic_cast<const Collider*>(component.get());
    if (collider != nullptr && !collider->IsTrigger() && collider->IsActiveAndEnabled()) return collider;
  }
  return nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bullet_(std::make_unique<BulletWorld>(kGravity)) {
  if (current != nullptr) Log::Error("A second physics world was created; the newest one is now current.");
  current = this;
  physicsHook_ = engine_.AddHook(FramePhase::Physics, [this] { Step(); });
  contactsHook_ = engine_.AddHook(FramePhase::Contacts, [this] { Deliver(); });
  const std::vector<GameObject*> roots = engine_.GetScene().RootObjects();
  for (GameObject* root : roots) Adopt(*root);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveHook(physicsHook_);
  engine_.RemoveHook(contactsHook_);
  // Clears the back references, so these colliders can register with another world; Register
  // ignores a collider whose worldEntry_ is nonzero.
  for (Entry& entry : entries_)
    if (Collider* collider = entry.collider.Get(); collider != nullptr && entry.serial != 0) collider->worldEntry_ = 0;
  for (JointEntry& entry : joints_)
    if (CharacterJoint* joint = entry.joint.Get()) joint->inWorld_ = false;
  // A newer world may have taken over as current and must stay so.
  if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

size_t PhysicsWorld::ColliderCount() const { return colliderCount_; }

size_t PhysicsWorld::SleepingBodyCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& entry) { return entry.serial != 0 && entry.asleep; }));
}

void PhysicsWorld::Adopt(GameObject& object) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider != nullptr && collider->IsActiveAndEnabled())
      Register(*collider);
  for (const auto& component : object.Components())
    if (auto* joint = dynamic_cast<CharacterJoint*>(component.get()); joint != nullptr && joint->IsActiveAndEnabled())
      RegisterJoint(*joint);
  for (GameObject* child : object.Children()) Adopt(*child);
}

// Takes a free slot or appends one; the body is built at the next sync. The collider stores index
// + 1, so 0 can mean that it is not registered. Each registration gets a new serial, even in a
// reused slot, so pairs and events recorded for an earlier occupant do not match the new one.
void PhysicsWorld::Register(Collider& collider) {
  if (collider.worldEntry_ != 0) return;
  uint32_t index;
  if (!freeEntries_.empty()) {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  entry = Entry{};
  entry.collider = &collider;
  entry.serial = nextSerial_++;
  collider.worldEntry_ = index + 1;
  ++colliderCount_;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.worldEntry_ == 0) return;
  const uint32_t index = collider.worldEntry_ - 1;
  collider.worldEntry_ = 0;
  // If the reference already reads null the slot stays taken, and SyncEntry releases it at the
  // next sync.
  if (index < entries_.size() && entries_[index].collider.Get() == &collider) Release(index);
}

void PhysicsWorld::Release(uint32_t index) {
  Entry& entry = entries_[index];
  bullet_->Remove(entry.body);
  // The reset entry has serial 0, which the loops skip. Entries are not erased from the vector,
  // because colliders and bodies hold indices into it that would then point at the wrong entry.
  entry = Entry{};
  freeEntries_.push_back(index);
  --colliderCount_;
}

void PhysicsWorld::Step() {
  // Colliders come first, because SyncJoints needs the ids of their bodies.
  Sync(false);
  SyncJoints();
  ++fixedSteps_;
  if (!CanMoveIntoContact()) {
    Rest();
    return;
  }
  ++simulatedSteps_;
  SleepSettled();
  // Cleared only now, because both CanMoveIntoContact and SleepSettled read the flags.
  for (Entry& entry : entries_) entry.jumped = false;
  const float fixedSeconds = Time::FixedDeltaTime();
  const float subSeconds = fixedSeconds / kSubSteps;
  pairs_.Clear();
  // Only kinematic and dynamic bodies have anything to do between sub-steps.
  subStepBodies_.clear();
  for (uint32_t index = 0; index < entries_.size(); ++index) {
    const Entry& entry = entries_[index];
    if (entry.serial != 0 && entry.body != 0 && entry.config.motion != BodyMotion::Static)
      subStepBodies_.push_back(index);
  }
  for (subStep_ = 0; subStep_ < kSubSteps; ++subStep_) {
    // Kinematic bodies are led from their old pose to the new one in equal parts; with kSubSteps
    // at 4, t would be 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(subStep_ + 1) / kSubSteps;
    for (uint32_t index : subStepBodies_) {
      Entry& entry = entries_[index];
      if (entry.config.motion == BodyMotion::Kinematic) {
        bullet_->MoveKinematic(entry.body, glm::mix(entry.sweepFrom, entry.position, t),
                               glm::slerp(entry.sweepFromRotation, entry.rotation, t));
      } else {
        Vector3 angular;
        // Read before the simulation advances: GatherTouches takes a new pair's relativeVelocity
        // from it, and afterwards it would already hold the result of the impact.
        bullet_->GetVelocity(entry.body, entry.velocity, angular);
      }
    }
    bullet_->Step(subSeconds);
    GatherTouches();
  }
  WakeTouched();
  WriteBack();
  QueueEvents();
  // Must follow QueueEvents: Touching reads previousPairs_, which holds this step's pairs only
  // after the swap there.
  CountSlowSteps();
}

bool PhysicsWorld::Moves(const Entry& entry) const {
  if (entry.jumped) return true;
  switch (entry.config.motion) {
    case BodyMotion::Static: return false;
    case BodyMotion::Kinematic: return entry.sweepFrom != entry.position || entry.sweepFromRotation != entry.rotation;
    case BodyMotion::Dynamic: break;
  }
  Vector3 velocity;
  Vector3 angular;
  bullet_->GetVelocity(entry.body, velocity, angular);
  // A body that has been slow for kSettleSteps steps counts as still despite gravity and a small
  // leftover velocity. Before that, gravity alone or any velocity at all counts as moving.
  if (entry.slowSteps >= kSettleSteps) {
    if (!Slow(velocity, angular)) return true;
  } else if (entry.gravity || velocity != Vector3(0.0f) || angular != Vector3(0.0f)) {
    return true;
  }
  // A body sunk into another is still being pushed out.
  for (const Pair& pair : previousPairs_) {
    if (pair.trigger || (pair.serialA != entry.serial && pair.serialB != entry.serial)) continue;
    for (const ContactPoint& contact : pair.contacts)
      if (contact.separation < -kRestingPenetration) return true;
  }
  return false;
}

bool PhysicsWorld::Slow(const Vector3& velocity, const Vector3& angularVelocity) {
  return glm::length(velocity) < kSettleSpeed && glm::length(angularVelocity) < kSettleSpin;
}

bool PhysicsWorld::Touching(const Entry& entry) const {
  for (const Pair& pair : previousPairs_)
    if (!pair.trigger && (pair.serialA == entry.serial || pair.serialB == entry.serial)) return true;
  return false;
}

void PhysicsWorld::CountSlowSteps() {
  for (Entry& entry : entries_) {
    if (entry.serial == 0 || entry.body == 0 || entry.config.motion != BodyMotion::Dynamic) continue;
    Vector3 velocity;
    Vector3 angular;
    bullet_->GetVelocity(entry.body, velocity, angular);
    // The count needs a contact as well as low speed. A body at the top of a throw is slow too,
    // but touches nothing, so its count returns to 0.
    entry.slowSteps = Slow(velocity, angular) && Touching(entry) ? entry.slowSteps + 1 : 0;
  }
}

// Each mask must accept the other's group, and colliders of one rigidbody share a family and do
// not pair. Two bodies that are not dynamic pair only if one is a trigger and one is not static: a
// kinematic trigger pairs with a static wall, a kinematic solid does not.
bool PhysicsWorld::CanPair(const Entry& a, const Entry& b) {
  if ((a.config.group & b.config.mask) == 0 || (b.config.group & a.config.mask) == 0) return false;
  if (a.config.family != 0 && a.config.family == b.config.family) return false;
  if (a.config.motion == BodyMotion::Dynamic || b.config.motion == BodyMotion::Dynamic) return true;
  return (a.config.trigger || b.config.trigger) &&
         (a.config.motion != BodyMotion::Static || b.config.motion != BodyMotion::Static);
}

// Asks from cheap to costly: a moving dynamic body settles it at once, then a mover that is
// already in a pair, whose contact may change or end, then a box test of each mover against the
// bodies it can pair with. A needless true costs a simulated step, whereas a wrong false would
// lose a contact.
bool PhysicsWorld::CanMoveIntoContact() const {
  std::vector<uint32_t>& movers = movers_;
  movers.clear();
  for (uint32_t index = 0; index < entries_.size(); ++index) {
    const Entry& entry = entries_[index];
    if (entry.serial == 0 || entry.body == 0 || !Moves(entry)) continue;
    if (entry.config.motion == BodyMotion::Dynamic) return true;
    movers.push_back(index);
  }
  if (movers.empty()) return false;
  for (const Pair& pair : previousPairs_) {
    for (uint32_t index : movers)
      if (pair.serialA == entries_[index].serial || pair.serialB == entries_[index].serial) return true;
  }
  // The mover's bounds over the whole step against every body it could pair with, with room to touch.
  const Vector3 room(kContactDistance + 0.01f);
  for (uint32_t index : movers) {
    const Entry& mover = entries_[index];
    const Vector3 reach = ShapeExtents(mover.config.shape, mover.rotation) + room;
    const Vector3 reachFrom = ShapeExtents(mover.config.shape, mover.sweepFromRotation) + room;
    // The box spans both end poses: with a reach of 0.5, a move from x = 0 to x = 2 covers -0.5 to
    // 2.5.
    const Vector3 low = glm::min(mover.position - reach, mover.sweepFrom - reachFrom);
    const Vector3 high = glm::max(mover.position + reach, mover.sweepFrom + reachFrom);
    for (uint32_t other = 0; other < entries_.size(); ++other) {
      const Entry& entry = entries_[other];
      if (other == index || entry.serial == 0 || entry.body == 0 || !CanPair(mover, entry)) continue;
      const Vector3 extents = ShapeExtents(entry.config.shape, entry.rotation);
      if (glm::all(glm::lessThanEqual(low, entry.position + extents)) &&
          glm::all(glm::lessThanEqual(entry.position - extents, high)))
        return true;
    }
  }
  return false;
}

void PhysicsWorld::Rest() {
  for (Entry& entry : entries_) {
    if (entry.serial == 0 || entry.body == 0) continue;
    // The simulation is not stepped here, so nothing else would bring the body to its new pose.
    if (entry.config.motion == BodyMotion::Kinematic && Moves(entry))
      bullet_->Teleport(entry.body, entry.position, entry.rotation);
    if (entry.config.motion == BodyMotion::Dynamic && entry.slowSteps >= kSettleSteps) {
      // Drops the small velocity that a settled body may still have, which the rigidbody would
      // otherwise go on reporting while it stands still.
      bullet_->SetVelocity(entry.body, Vector3(0.0f), Vector3(0.0f));
      StoppedRigidbody(entry);
    }
    entry.sweepFrom = entry.position;
    entry.sweepFromRotation = entry.rotation;
    entry.velocity = Vector3(0.0f);
    // CanMoveIntoContact has already checked this jump and found no contact; left set, it would
    // count as movement again in the next step.
    entry.jumped = false;
  }
  // What touched at the end of the last simulated step still touches; what touched only earlier in it does not.
  pairs_.Clear();
  for (const Pair& pair : previousPairs_) {
    // A kept pair retains its sub-step number, so it passes this test again in later resting
    // steps.
    if (pair.subStep != kSubSteps - 1) continue;
    Pair& kept = pairs_.Add();
    kept = pair;
    kept.relativeVelocity = Vector3(0.0f);
  }
  // With the kept pairs in place, lasting collisions still get their stay event, and pairs dropped
  // above get their exit.
  QueueEvents();
}

// Writes the fields directly and leaves velocityChanged_ alone; if that were raised, the next sync
// would wake the body again.
void PhysicsWorld::StoppedRigidbody(Entry& entry) {
  if (Rigidbody* rigidbody = entry.rigidbody.Get()) {
    rigidbody->desc_.velocity = Vector3(0.0f);
    rigidbody->desc_.angularVelocity = Vector3(0.0f);
  }
}

void PhysicsWorld::SleepSettled() {
  // The simulation wakes a sleeping body when a moving body touches it, but not when a static one jumps: every
  // sleeper takes part in a step in which a static collider was moved or came in.
  const bool staticJumped = std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
    return entry.serial != 0 && entry.jumped && entry.config.motion == BodyMotion::Static;
  });
  if (staticJumped)
    for (Entry& entry : entries_) Wake(entry);
  for (Entry& entry : entries_) {
    if (entry.serial == 0 || entry.body == 0 || entry.asleep || entry.config.motion != BodyMotion::Dynamic) continue;
    // Sleep can refuse; the body then stays awake and is tried again in the next simulated step.
    if (staticJumped || entry.slowSteps < kSettleSteps || Moves(entry) || !bullet_->Sleep(entry.body)) continue;
    entry.asleep = true;
    StoppedRigidbody(entry);
  }
}

void PhysicsWorld::WakeTouched() {
  // The asleep flag is this class's own record. The simulation can wake a body by itself during
  // the sub-steps, and this brings the record back in line.
  for (Entry& entry : entries_)
    if (entry.serial != 0 && entry.asleep && !bullet_->Asleep(entry.body)) Wake(entry);
}

// Leaves slowSteps alone; callers that move or push the body reset it themselves, or it could be
// put back to sleep at once.
void PhysicsWorld::Wake(Entry& entry) {
  if (!entry.asleep) return;
  entry.asleep = false;
  bullet_->Wake(entry.body);
}

size_t PhysicsWorld::JointCount() const { return bullet_->JointCount(); }

bool PhysicsWorld::Holds(const CharacterJoint& joint) const {
  for (const JointEntry& entry : joints_)
    if (entry.joint.Get() == &joint) return entry.id != 0 && bullet_->HasJoint(entry.id);
  return false;
}

// Only records the joint. SyncJoints makes the constraint once both bodies exist.
void PhysicsWorld::RegisterJoint(CharacterJoint& joint) {
  if (joint.inWorld_) return;
  joint.inWorld_ = true;
  joints_.push_back(JointEntry{.joint = &joint});
}

void PhysicsWorld::UnregisterJoint(CharacterJoint& joint) {
  if (!joint.inWorld_) return;
  joint.inWorld_ = false;
  std::erase_if(joints_, [&](const JointEntry& entry) {
    if (entry.joint.Get() != &joint) return false;
    bullet_->RemoveJoint(entry.id);
    return true;
  });
}

// Finds the body that stands for a rigidbody: that of the first solid collider on its own object,
// the same choice ConfigFor makes for the dynamic one. It gives 0 while there is none, and
// SyncJoints then leaves the joint unmade and tries again next step.
BulletWorld::BodyId PhysicsWorld::BodyOf(const Rigidbody* rigidbody) const {
  if (rigidbody == nullptr || !rigidbody->IsActiveAndEnabled()) return 0;
  const Collider* collider = FirstSolidCollider(rigidbody->GetGameObject());
  if (collider == nullptr || collider->worldEntry_ == 0 || collider->worldEntry_ > entries_.size()) return 0;
  return entries_[collider->worldEntry_ - 1].body;
}

void PhysicsWorld::SyncJoints() {
  // Joints that are gone are dropped first, so the loop below can dereference each reference
  // without a null check.
  std::erase_if(joints_, [this](const JointEntry& entry) {
    if (entry.joint.Get() != nullptr) return false;
    bullet_->RemoveJoint(entry.id);
    return true;
  });
  for (JointEntry& entry : joints_) {
    const CharacterJoint& joint = *entry.joint.Get();
    const BulletWorld::BodyId bodyA = BodyOf(joint.GetGameObject().GetComponent<Rigidbody>());
    const BulletWorld::BodyId bodyB = BodyOf(joint.ConnectedBody());
    // A rebuilt collider may have a new body id, so a joint is kept only while both ids match and
    // the simulation still holds it.
    if (entry.id != 0 && bullet_->HasJoint(entry.id) && entry.bodyA == bodyA && entry.bodyB == bodyB) continue;
    bullet_->RemoveJoint(entry.id);
    entry.bodyA = bodyA;
    entry.bodyB = bodyB;
    entry.id = 0;
    if (bodyA == 0 || bodyB == 0) continue;
    const Transform& transform = joint.GetTransform();
    const CharacterJointDesc& desc = joint.Desc();
    const Vector3 axis = glm::length(desc.axis) > 0.0f ? glm::normalize(desc.axis) : Vector3(1.0f, 0.0f, 0.0f);
    JointDesc made;
    made.bodyA = bodyA;
    made.bodyB = bodyB;
    made.anchor = transform.TransformPoint(desc.anchor);
    // The inner quaternion turns x onto the joint's axis and the object's rotation then takes it
    // to world space, so the x axis of the joint frame lies along the joint's axis. A zero axis
    // has become x above.
    made.axes = transform.Rotation() * Quaternion(Vector3(1.0f, 0.0f, 0.0f), axis);
    made.swingLimit = desc.swingLimit;
    made.twistLimit = desc.twistLimit;
    entry.id = bullet_->AddJoint(made);
  }
}

void PhysicsWorld::Sync(bool forQuery) {
  const float fixedSeconds = Time::FixedDeltaTime();
  // SyncEntry may release the slot it visits, but that resets the entry without shrinking the
  // vector, so the index walk stays valid.
  for (uint32_t index = 0; index < entries_.size(); ++index)
    if (entries_[index].serial != 0) SyncEntry(index, forQuery, fixedSeconds);
}

PhysicsWorld::BodyConfig PhysicsWorld::ConfigFor(const Collider& collider, const Rigidbody* rigidbody,
                                                 const Vector3& lossyScale) const {
  BodyConfig config;
  const Vector3 scale = glm::abs(lossyScale);
  config.shape = collider.Shape();
  switch (config.shape.kind) {
    case ColliderShapeKind::Box:
      config.shape.size *= scale;
      break;
    case ColliderShapeKind::Sphere:
      // A sphere cannot be stretched, so the largest axis counts: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5.
      config.shape.radius *= std::max({scale.x, scale.y, scale.z});
      break;
    case ColliderShapeKind::Capsule: {
      const int axis = ValidDirection(config.shape.direction) ? config.shape.direction : 1;
      config.shape.direction = axis;
      config.shape.height *= scale[axis];
      // Takes the larger scale of the two axes across the capsule: for y (1) these are 2, z, and 3
      // % 3 = 0, x.
      config.shape.radius *= std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      break;
    }
  }
  config.trigger = collider.IsTrigger();
  config.material = collider.Material();
  if (rigidbody == nullptr) {
    config.motion = BodyMotion::Static;
  } else if (rigidbody->IsKinematic() || config.trigger || &rigidbody->GetGameObject() != &collider.GetGameObject() ||
             FirstSolidCollider(collider.GetGameObject()) != &collider) {
    // Triggers, further solid colliders and colliders on other objects than the rigidbody's follow
    // their Transform as kinematic bodies, even when the rigidbody is dynamic. They keep its
    // family, so they do not collide with its other colliders.
    config.motion = BodyMotion::Kinematic;
    config.family = rigidbody->GetInstanceId();
  } else {
    config.motion = BodyMotion::Dynamic;
    config.family = rigidbody->GetInstanceId();
    // Set for dynamic bodies only, so a new mass on a kinematic rigidbody leaves the config equal
    // and causes no rebuild.
    config.mass = rigidbody->Mass();
    config.ccd = rigidbody->UseCcd();
  }
  const int layer = collider.GetGameObject().Layer();
  // A layer outside the range would give an empty group, and the collider would pair with nothing.
  const int usedLayer = ValidLayer(layer) ? layer : 0;
  config.group = Layers::MaskOf(usedLayer);
  config.mask = Physics::CollisionMask(usedLayer);
  config.centerOffset = collider.Center() * scale;
  return config;
}

// The global version rules out a change cheaply; only when it differs is the parent chain walked
// for its highest version, which relies on later changes having larger numbers. The call stores
// what it saw, so a second call in the same sync would give false: SyncEntry calls it once and
// keeps the answer.
bool PhysicsWorld::ChainChanged(Entry& entry, const GameObject& object) {
  if (entry.hierarchyVersion == GameObject::HierarchyVersion()) return false;
  entry.hierarchyVersion = GameObject::HierarchyVersion();
  uint64_t chainVersion = 0;
  for (const GameObject* at = &object; at != nullptr; at = at->Parent())
    chainVersion = std::max(chainVersion, at->OwnVersion());
  if (chainVersion == entry.chainVersion) return false;
  entry.chainVersion = chainVersion;
  return true;
}

void PhysicsWorld::SyncEntry(uint32_t index, bool forQuery, float fixedSeconds) {
  Collider* collider = entries_[index].collider.Get();
  if (collider == nullptr) {
    Release(index);
    return;
  }
  Entry& entry = entries_[index];
  const bool chainChanged = ChainChanged(entry, collider->GetGameObject());
  // The rigidbody is looked up again only when the object or one of its parents has changed;
  // otherwise the cached reference serves.
  if (chainChanged) entry.rigidbody = collider->AttachedRigidbody();
  const Transform& transform = collider->GetTransform();
  const int layer = collider->GetGameObject().Layer();
  // Most colliders are static and stand still: with nothing they are built from changed, there is nothing to do.
  if (entry.body != 0 && entry.config.motion == BodyMotion::Static && !chainChanged &&
      transform.WorldChanges() == entry.transformChanges && entry.configSettingsVersion == PhysicsSettings::Version() &&
      entry.configLayer == layer)
    return;
  Rigidbody* rigidbody = entry.rigidbody.Get();
  const Vector3 objectPosition = transform.Position();
  const Quaternion objectRotation = transform.Rotation();
  // The body is worked out again only when something it is built from may have changed.
  const Vector3 lossyScale = transform.LossyScale();
  entry.transformChanges = transform.WorldChanges();
  if (entry.body == 0 || chainChanged || entry.configSettingsVersion != PhysicsSettings::Version() ||
      entry.configScale != lossyScale || entry.configLayer != layer) {
    const BodyConfig config = ConfigFor(*collider, rigidbody, lossyScale);
    entry.configSettingsVersion = PhysicsSettings::Version();
    entry.configScale = lossyScale;
    entry.configLayer = layer;
    // The settings version is shared by all colliders, so a change to one brings the others here
    // too. Comparing the configs spares them a rebuild, which would reset their sleep state and
    // slow-step count.
    if (entry.body == 0 || !SameConfig(config, entry.config)) {
      entry.config = config;
      Build(index, objectPosition, objectRotation);
      return;
    }
  }
  const BodyConfig& config = entry.config;
  const bool moved = objectPosition != entry.objectPosition || objectRotation != entry.objectRotation;
  entry.objectPosition = objectPosition;
  entry.objectRotation = objectRotation;
  // The offset is already scaled and needs only turning: (1, 0, 0) on an object at the origin,
  // turned 90 degrees about z, puts the body at (0, 1, 0).
  const Vector3 position = objectPosition + objectRotation * config.centerOffset;
  switch (config.motion) {
    case BodyMotion::Static:
      if (moved) {
        bullet_->Teleport(entry.body, position, objectRotation);
        entry.jumped = true;
      }
      entry.position = position;
      entry.rotation = objectRotation;
      break;
    case BodyMotion::Kinematic:
      // A query needs the body at its final place now, so it is teleported and no sweep is left to
      // run. The jumped flag records the movement, because the next step may see equal start and
      // end poses and would otherwise take the body for still.
      if (forQuery) {
        if (moved) {
          bullet_->Teleport(entry.body, position, objectRotation);
          entry.jumped = true;
        }
        entry.sweepFrom = position;
        entry.sweepFromRotation = objectRotation;
        entry.velocity = Vector3(0.0f);
      } else {
        entry.sweepFrom = entry.position;
        entry.sweepFromRotation = entry.rotation;
        // Moving from x = 1 to x = 1.1 in a step of 0.02 s gives 5 m/s; GatherTouches uses this
        // for relativeVelocity.
        entry.velocity = (position - entry.sweepFrom) / fixedSeconds;
      }
      entry.position = position;
      entry.rotation = objectRotation;
      break;
    case BodyMotion::Dynamic:
      // Game code placed the body somewhere else since the last step: it jumps there.
      if (moved) {
        // Woken so that it takes part in the next step; with slowSteps back at 0 below,
        // SleepSettled does not put it straight back to sleep.
        Wake(entry);
        bullet_->Teleport(entry.body, position, objectRotation);
        entry.position = position;
        entry.rotation = objectRotation;
        entry.jumped = true;
        entry.slowSteps = 0;
      }
      if (rigidbody->UseGravity() != entry.gravity) {
        Wake(entry);
        entry.gravity = rigidbody->UseGravity();
        bullet_->SetGravity(entry.body, entry.gravity);
        entry.slowSteps = 0;
      }
      if (rigidbody->velocityChanged_) {
        Wake(entry);
        // Cleared once taken over, so a velocity set by game code is applied once and not forced
        // on the body in every later step.
        rigidbody->velocityChanged_ = false;
        bullet_->SetVelocity(entry.body, rigidbody->Velocity(), rigidbody->AngularVelocity());
        entry.slowSteps = 0;
      }
      break;
  }
}

void PhysicsWorld::Build(uint32_t index, const Vector3& objectPosition, const Quaternion& objectRotation) {
  Entry& entry = entries_[index];
  const Collider* collider = entry.collider.Get();
  const GameObject& object = collider->GetGameObject();
  // Reported here and not in ConfigFor, so the message comes with a build and not with every
  // settings check.
  if (!ValidLayer(object.Layer()))
    Log::Error("'" + object.Name() + "' is on layer " + std::to_string(object.Layer()) +
               ", outside 0 to 31; its collider uses the Default layer.");
  // Reads the collider's own direction, since ConfigFor has already replaced a bad one in
  // entry.config.
  if (const int direction = collider->Shape().direction;
      entry.config.shape.kind == ColliderShapeKind::Capsule && !ValidDirection(direction))
    Log::Error("Capsule collider on '" + object.Name() + "' has direction " + std::to_string(direction) +
               "; directions are 0 (x), 1 (y) and 2 (z). It lies along y.");
  bullet_->Remove(entry.body);
  const Vector3 position = objectPosition + objectRotation * entry.config.centerOffset;
  BodyDesc desc;
  desc.shape = entry.config.shape;
  desc.motion = entry.config.motion;
  desc.position = position;
  desc.rotation = objectRotation;
  desc.mass = entry.config.mass;
  desc.trigger = entry.config.trigger;
  desc.ccd = entry.config.ccd;
  desc.material = entry.config.material;
  desc.group = entry.config.group;
  desc.mask = entry.config.mask;
  desc.family = entry.config.family;
  // Touches and ray hits give this index back, which leads from a body to its entry.
  desc.owner = index;
  entry.gravity = true;
  if (Rigidbody* rigidbody = entry.rigidbody.Get(); rigidbody != nullptr && desc.motion == BodyMotion::Dynamic) {
    desc.gravity = rigidbody->UseGravity();
    // Carries the rigidbody's velocity into the new body, so a rebuild, for example after a change
    // of mass, does not stop it in flight.
    desc.velocity = rigidbody->Velocity();
    desc.angularVelocity = rigidbody->AngularVelocity();
    entry.gravity = desc.gravity;
    rigidbody->velocityChanged_ = false;
  }
  entry.body = bullet_->Add(desc);
  entry.objectPosition = objectPosition;
  entry.objectRotation = objectRotation;
  entry.position = position;
  entry.rotation = objectRotation;
  entry.sweepFrom = position;
  entry.sweepFromRotation = objectRotation;
  entry.velocity = desc.velocity;
  // A new body counts as jumped, so even a static one is checked against its surroundings and
  // wakes sleepers.
  entry.jumped = true;
  entry.slowSteps = 0;
  entry.asleep = false;
}

// Runs after each sub-step and merges the touches into pairs_ by key, so a pair that touches in
// several sub-steps stays one entry. Its relativeVelocity keeps the value from the first of them,
// while its contacts come from the latest.
void PhysicsWorld::GatherTouches() {
  touches_.clear();
  bullet_->CollectTouches(kContactDistance, touches_);
  for (const BodyTouch& touch : touches_) {
    if (touch.ownerA >= entries_.size() || touch.ownerB >= entries_.size()) continue;
    const Entry& a = entries_[touch.ownerA];
    const Entry& b = entries_[touch.ownerB];
    if (a.serial == 0 || b.serial == 0) continue;
    const uint64_t key = PairKey(a.serial, b.serial);
    Pair* found = const_cast<Pair*>(Find(pairs_, key));
    if (found == nullptr) {
      found = &pairs_.Add();
      found->key = key;
      found->a = a.collider;
      found->b = b.collider;
      found->serialA = a.serial;
      found->serialB = b.serial;
      found->trigger = a.config.trigger || b.config.trigger;
      found->subStep = subStep_;
      found->relativeVelocity = b.velocity - a.velocity;
      found->contacts.clear();
    }
    Pair& pair = *found;
    // The first report of a later sub-step discards the older points; further reports in the same
    // sub-step add to them.
    if (pair.subStep != subStep_) {
      pair.subStep = subStep_;
      pair.contacts.clear();
    }
    // Keep every point in A's view: normals from B towards A.
    const float sign = pair.serialA == a.serial ? 1.0f : -1.0f;
    for (int i = 0; i < touch.pointCount; ++i) {
      const TouchPoint& point = touch.points[i];
      pair.contacts.push_back(
          ContactPoint{(point.pointOnA + point.pointOnB) * 0.5f, point.normalOnB * sign, point.distance});
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Entry& entry : entries_) {
    if (entry.serial == 0 || entry.body == 0 || entry.config.motion != BodyMotion::Dynamic) continue;
    Collider* collider = entry.collider.Get();
    Rigidbody* rigidbody = entry.rigidbody.Get();
    if (collider == nullptr || rigidbody == nullptr) continue;
    bullet_->GetPose(entry.body, entry.position, entry.rotation);
    Transform& transform = collider->GetTransform();
    // Takes off the centre offset that SyncEntry and Build add to get from object to body.
    transform.SetPosition(entry.position - entry.rotation * entry.config.centerOffset);
    transform.SetRotation(entry.rotation);
    // Read back what the Transform holds, so rounding inside it never reads as a move by game code.
    entry.objectPosition = transform.Position();
    entry.objectRotation = transform.Rotation();
    bullet_->GetVelocity(entry.body, rigidbody->desc_.velocity, rigidbody->desc_.angularVelocity);
  }
}

bool PhysicsWorld::InWorld(const Ref<Collider>& ref, uint32_t serial) const {
  const Collider* collider = ref.Get();
  if (collider == nullptr || collider->IsDestroyRequested() || collider->worldEntry_ == 0) return false;
  // A collider that was removed and registered again has a new serial, so pairs recorded before
  // that no longer count as present.
  return entries_[collider->worldEntry_ - 1].serial == serial;
}

bool PhysicsWorld::BothInWorld(const Pair& pair) const {
  return InWorld(pair.a, pair.serialA) && InWorld(pair.b, pair.serialB);
}

const PhysicsWorld::Pair* PhysicsWorld::Find(const ReusedList<Pair>& pairs, uint64_t key) {
  for (const Pair& pair : pairs)
    if (pair.key == key) return &pair;
  return nullptr;
}

void PhysicsWorld::Queue(EventKind kind, const Pair& pair) {
  ContactEvent& event = events_.Add();
  event.kind = kind;
  // The event keeps its own pair, because the pair lists are swapped and refilled by later steps,
  // possibly before Deliver runs.
  event.pair = pair;
  if (kind == EventKind::CollisionExit) event.pair.contacts.clear();
}

// Compares the two pair lists by key: only in the new one means enter, only in the old one means
// exit, and in both means stay, which triggers do not report. Trigger events are queued before
// collision events. An exit is dropped when either collider has left the world.
void PhysicsWorld::QueueEvents() {
  for (const Pair& pair : pairs_)
    if (pair.trigger && Find(previousPairs_, pair.key) == nullptr) Queue(EventKind::TriggerEnter, pair);
  for (const Pair& pair : previousPairs_)
    if (pair.trigger && Find(pairs_, pair.key) == nullptr && BothInWorld(pair)) Queue(EventKind::TriggerExit, pair);
  for (const Pair& pair : pairs_) {
    if (pair.trigger) continue;
    const bool stays = Find(previousPairs_, pair.key) != nullptr;
    Queue(stays ? EventKind::CollisionStay : EventKind::CollisionEnter, pair);
  }
  for (const Pair& pair : previousPairs_) {
    if (pair.trigger || Find(pairs_, pair.key) != nullptr || !BothInWorld(pair)) continue;
    Queue(EventKind::CollisionExit, pair);
  }
  // Makes this step's pairs the ones that the next step, and CountSlowSteps in this one, compare
  // with.
  previousPairs_.Swap(pairs_);
}

void PhysicsWorld::Deliver() {
  // The loop walks a list of its own, so events queued while callbacks run go to events_ and wait
  // for the next delivery.
  delivering_.Swap(events_);
  for (const ContactEvent& event : delivering_) {
    if (!BothInWorld(event.pair)) continue;
    DeliverTo(*event.pair.a.Get(), event.pair, true, event.kind);
    // Callbacks on the first side may have destroyed or removed either collider.
    if (!BothInWorld(event.pair)) continue;
    DeliverTo(*event.pair.b.Get(), event.pair, false, event.kind);
  }
  delivering_.Clear();
}

// Every component of the collider's object hears of it, then those of its rigidbody's object when that is
// another one; each call first checks that both colliders are still in the world.
void PhysicsWorld::DeliverTo(Collider& self, const Pair& pair, bool selfIsA, EventKind kind) {
  Collider& other = *(selfIsA ? pair.b : pair.a).Get();
  // One collision reused for every delivery keeps its points' room.
  Collision& collision = collision_;
  const bool trigger = kind == EventKind::TriggerEnter || kind == EventKind::TriggerExit;
  if (!trigger) {
    collision.collider = &other;
    collision.rigidbody = RigidbodyOf(other);
    // Pairs are stored in A's view. With A at rest and B moving at 3 m/s along x, A is told (3, 0,
    // 0) and B (-3, 0, 0); the normals are flipped for B likewise.
    collision.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
    collision.contacts = pair.contacts;
    if (!selfIsA)
      for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
  }
  GameObject* receivers[2] = {&self.GetGameObject(), nullptr};
  if (Rigidbody* rigidbody = RigidbodyOf(self); rigidbody != nullptr && &rigidbody->GetGameObject() != receivers[0])
    receivers[1] = &rigidbody->GetGameObject();
  for (GameObject* object : receivers) {
    if (object == nullptr) continue;
    // Components added by a callback wait for the next delivery.
    const size_t count = object->Components().size();
    // The current size is checked too, since a callback may shorten the list, and the component is
    // fetched anew each round because the list may have changed.
    for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
      Component* component = object->Components()[i].get();
      if (!component->hearsContacts_) continue;
      if (!BothInWorld(pair)) return;
      if (component->IsDestroyRequested()) continue;
      component->SafeCall([&] {
        switch (kind) {
          case EventKind::TriggerEnter: component->OnTriggerEnter(other); break;
          case EventKind::TriggerExit: component->OnTriggerExit(other); break;
          case EventKind::CollisionEnter: component->OnCollisionEnter(collision); break;
          case EventKind::CollisionStay: component->OnCollisionStay(collision); break;
          case EventKind::CollisionExit: component->OnCollisionExit(collision); break;
        }
      });
    }
  }
}

// Uses the rigidbody cached in the entry only if no hierarchy change has come since it was synced.
// After one, for example made by a callback, it asks the collider again.
Rigidbody* PhysicsWorld::RigidbodyOf(const Collider& collider) const {
  if (collider.worldEntry_ != 0) {
    const Entry& entry = entries_[collider.worldEntry_ - 1];
    if (entry.body != 0 && entry.collider.Get() == &collider && entry.hierarchyVersion == GameObject::HierarchyVersion())
      return entry.rigidbody.Get();
  }
  return collider.AttachedRigidbody();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           TriggerQuery triggers) {
  const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
  // Negating the comparison also refuses a NaN distance, which passes through std::min above; an
  // infinite one has been cut to kMaxRayDistance.
  if (!(distance > 0.0f) || glm::dot(ray.direction, ray.direction) == 0.0f) return false;
  Sync(true);
  const auto accept = [&](uint32_t owner) {
    if (owner >= entries_.size()) return false;
    const Entry& entry = entries_[owner];
    // The group holds just the bit of the collider's layer, so this tests that layer against the
    // mask.
    if (entry.serial == 0 || (entry.config.group & layerMask) == 0) return false;
    return triggers == TriggerQuery::Collide || !entry.config.trigger;
  };
  BodyRayHit bodyHit;
  if (!bullet_->Raycast(ray.origin, ray.GetPoint(distance), accept, bodyHit)) return false;
  hit.point = bodyHit.point;
  hit.normal = bodyHit.normal;
  // The fraction is the share of the traced length: 0.25 of a 40 m ray is 10 m.
  hit.distance = bodyHit.fraction * distance;
  hit.collider = entries_[bodyHit.owner].collider;
  return true;
}

}  // namespace engine
