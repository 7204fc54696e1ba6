#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ReusedList.h"

namespace engine {

class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;

/// The running physics simulation. The bring-up creates one after the engine; while it lives it is current,
/// takes in every active collider, and runs on the frame loop:
/// - FramePhase::Physics, each fixed step: colliders are brought up to date with their Transforms (static ones
///   jump, kinematic ones are swept over the step), then the simulation advances in five equal sub-steps
///   (0.004 s each for the 0.02 s step), then every dynamic body's pose is written to its Transform and its
///   velocities to its Rigidbody. Contacts and trigger overlaps are gathered after every sub-step.
/// - FramePhase::Contacts, right after: the step's triggers (enter, then exit) and contacts (begin or stay,
///   then end) are delivered to every component on each collider's object and, when it differs, on the object
///   of the collider's rigidbody. Each delivery first checks that both colliders are still live and in the
///   world; a collider destroyed, disabled or deactivated meanwhile gets nothing (no exit/end either), and
///   destroys requested by a callback still wait for the end of the frame.
/// Collisions are reported when a dynamic body is involved; trigger overlaps when at least one of the two
/// colliders moves with a rigidbody (kinematic or dynamic), so two static colliders never report anything.
/// A fixed step in which nothing can move into or out of contact is not simulated: every dynamic body is at
/// rest (still without gravity, or settled: see kSettleSteps) and not sunk into another, and every body that moved
/// or jumped (static, kinematic, or new in the world) touches nothing and has its swept bounds clear of every body
/// it could pair with. Transforms stay as they are, kinematic bodies are placed where their Transforms are, and
/// the pairs touching at the end of the last simulated step carry over (collisions keep reporting stay, at zero
/// relative velocity).
/// Gravity is 9.81 m/s² downwards. A dynamic rigidbody simulates the first solid collider on its own object;
/// its other colliders (triggers, further shapes, colliders on child objects) follow their Transforms one fixed
/// step behind, and a dynamic rigidbody without a solid collider on its object does not move.
class PhysicsWorld {
 public:
  /// Sub-steps of each fixed step.
  static constexpr int kSubSteps = 5;
  /// Gravity along y, m/s².
  static constexpr float kGravity = -9.81f;
  /// Surfaces closer than this count as touching, metres.
  static constexpr float kContactDistance = 0.01f;
  /// A body at rest sunk less than this into another is left there, metres.
  static constexpr float kRestingPenetration = 0.001f;
  /// A dynamic body touching something settles after this many simulated steps in a row below both speeds
  /// (m/s and rad/s): from then on it counts as at rest, gravity or not, and a step not simulated stops it.
  static constexpr int kSettleSteps = 25;
  static constexpr float kSettleSpeed = 0.05f;
  static constexpr float kSettleSpin = 0.1f;

  /// Becomes current and takes in the colliders already active in the engine's scene.
  explicit PhysicsWorld(Engine& engine);
  /// Lets go of every collider and stops being current.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The running world, or null.
  static PhysicsWorld* Current();

  /// Colliders in the world now.
  size_t ColliderCount() const;
  /// Fixed steps run so far, and those of them that were simulated.
  long FixedSteps() const { return fixedSteps_; }
  long SimulatedSteps() const { return simulatedSteps_; }
  /// Settled dynamic bodies left out of the simulated steps now (see kSettleSteps).
  size_t SleepingBodyCount() const;
  /// Joints holding their bodies together now.
  size_t JointCount() const;
  /// Whether the joint held its bodies together in the last fixed step.
  bool Holds(const CharacterJoint& joint) const;
  /// The ray query behind Physics::Raycast.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask, TriggerQuery triggers);

 private:
  friend class Collider;
  friend class CharacterJoint;

  /// What a collider's body was built from; any difference rebuilds the body.
  struct BodyConfig {
    ColliderShape shape{};
    BodyMotion motion = BodyMotion::Static;
    float mass = 0.0f;
    bool trigger = false;
    bool ccd = false;
    PhysicsMaterial material{};
    uint32_t group = 0;
    uint32_t mask = 0;
    int family = 0;
    Vector3 centerOffset{0.0f};  // the shape's centre in the object's frame, scaled
  };

  /// One collider in the world.
  struct Entry {
    Ref<Collider> collider;
    uint32_t serial = 0;  // 0 marks a free entry; a new one for every time a collider enters the world
    BulletWorld::BodyId body = 0;
    BodyConfig config;
    Ref<Rigidbody> rigidbody;
    // The hierarchy version when the rigidbody and config were last known to hold, and the latest change then to
    // the collider's object or an object above it: the rigidbody and the body's kind can only change with those.
    uint64_t hierarchyVersion = 0;
    uint64_t chainVersion = 0;
    // What else the config was worked out from: the settings version, the world scale and the layer.
    uint64_t configSettingsVersion = 0;
    Vector3 configScale{0.0f};
    int configLayer = 0;
    // The Transform's change count when its world pose and scale were last read.
    uint32_t transformChanges = 0;
    bool gravity = true;
    // The Transform's world pose as last read or written.
    Vector3 objectPosition{0.0f};
    Quaternion objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The shape's pose as last handed to or read from the simulation.
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Where a kinematic body's sweep over the current step starts.
    Vector3 sweepFrom{0.0f};
    Quaternion sweepFromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Velocity at the start of the current sub-step, m/s.
    Vector3 velocity{0.0f};
    // Built or placed at once since the last fixed step: its touches may have changed.
    bool jumped = false;
    // Simulated steps in a row a dynamic body ended slow and touching something; reset by any outside change.
    int slowSteps = 0;
    // A settled dynamic body the simulation leaves out while other bodies move.
    bool asleep = false;
  };

  /// Two colliders that touched during the step, seen from A.
  struct Pair {
    uint64_t key = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    uint32_t serialA = 0;
    uint32_t serialB = 0;
    bool trigger = false;
    int subStep = 0;                     // the latest sub-step that saw them touch
    Vector3 relativeVelocity{0.0f};      // B's velocity minus A's when they first touched
    std::vector<ContactPoint> contacts;  // normals from B towards A
  };

  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

  /// A callback waiting for the Contacts phase.
  struct ContactEvent {
    EventKind kind = EventKind::CollisionEnter;
    Pair pair;
  };

  /// A character joint in the world and the joint the simulation made for it (0 while it holds nothing).
  struct JointEntry {
    Ref<CharacterJoint> joint;
    BulletWorld::JointId id = 0;
    BulletWorld::BodyId bodyA = 0;
    BulletWorld::BodyId bodyB = 0;
  };

  void RegisterJoint(CharacterJoint& joint);
  void UnregisterJoint(CharacterJoint& joint);
  /// Makes, remakes or frees each joint's simulated joint to match its bodies as they are now.
  void SyncJoints();
  /// The simulated body of a rigidbody (its first solid collider's), or 0.
  BulletWorld::BodyId BodyOf(const Rigidbody* rigidbody) const;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Adopt(GameObject& object);
  void Release(uint32_t index);

  void Step();
  /// Whether a body can come into or out of contact during this step (see the class comment).
  bool CanMoveIntoContact() const;
  /// Whether the entry may move in this step, or was placed at once since the last one.
  bool Moves(const Entry& entry) const;
  /// Whether two entries' bodies can ever form a pair: the layer matrix both ways, different families, and a
  /// dynamic body or a trigger meeting a moving body.
  static bool CanPair(const Entry& a, const Entry& b);
  /// Whether both speeds are below the settling ones.
  static bool Slow(const Vector3& velocity, const Vector3& angularVelocity);
  /// Whether the entry touched a solid body at the end of the last step.
  bool Touching(const Entry& entry) const;
  /// After a simulated step: counts, for each dynamic body, the steps in a row it ended slow and touching.
  void CountSlowSteps();
  /// The step without simulation: kinematic bodies go to their Transforms and the last touches carry over.
  void Rest();
  /// Before a simulated step: settled dynamic bodies stop and sleep through it, as they would rest in a step
  /// that is not simulated.
  void SleepSettled();
  /// After a simulated step: a sleeping body that something moving touched takes part again.
  void WakeTouched();
  /// A sleeping body takes part again from the next sub-step.
  void Wake(Entry& entry);
  /// The simulation stopped the entry's body: its rigidbody reads zero velocities.
  static void StoppedRigidbody(Entry& entry);
  void Sync(bool forQuery);
  /// Whether the collider's object or an object above it changed (parent, activation, components) since the
  /// entry last looked; true the first time.
  static bool ChainChanged(Entry& entry, const GameObject& object);
  void SyncEntry(uint32_t index, bool forQuery, float fixedSeconds);
  BodyConfig ConfigFor(const Collider& collider, const Rigidbody* rigidbody, const Vector3& lossyScale) const;
  void Build(uint32_t index, const Vector3& objectPosition, const Quaternion& objectRotation);
  void GatherTouches();
  void WriteBack();
  void QueueEvents();
  void Deliver();
  bool InWorld(const Ref<Collider>& collider, uint32_t serial) const;
  bool BothInWorld(const Pair& pair) const;
  /// The pair with this key in the list, or null.
  static const Pair* Find(const ReusedList<Pair>& pairs, uint64_t key);
  /// Queues an event for the pair; an exit carries no contact points.
  void Queue(EventKind kind, const Pair& pair);
  void DeliverTo(Collider& self, const Pair& pair, bool selfIsA, EventKind kind);
  /// The collider's attached rigidbody, from its entry while the hierarchy is as the entry last saw it.
  Rigidbody* RigidbodyOf(const Collider& collider) const;

  Engine& engine_;
  std::unique_ptr<BulletWorld> bullet_;
  Engine::HookId physicsHook_ = 0;
  Engine::HookId contactsHook_ = 0;
  std::vector<Entry> entries_;
  std::vector<uint32_t> freeEntries_;
  uint32_t nextSerial_ = 1;
  size_t colliderCount_ = 0;
  int subStep_ = 0;
  std::vector<BodyTouch> touches_;
  // Refilled every step; the few pairs of a step are found by a look along the list.
  ReusedList<Pair> pairs_;
  ReusedList<Pair> previousPairs_;
  ReusedList<ContactEvent> events_;
  ReusedList<ContactEvent> delivering_;
  mutable std::vector<uint32_t> movers_;
  // The kinematic and dynamic entries of the step being simulated.
  std::vector<uint32_t> subStepBodies_;
  Collision collision_;
  std::vector<JointEntry> joints_;
  long fixedSteps_ = 0;
  long simulatedSteps_ = 0;
};

}  // namespace engine
