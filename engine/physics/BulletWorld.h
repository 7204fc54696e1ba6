#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

/// How a body moves in the simulation.
enum class BodyMotion : int { Static = 0, Kinematic = 1, Dynamic = 2 };

/// Everything the simulation needs to create one collider's body. Sizes and poses are in world units.
struct BodyDesc {
  ColliderShape shape{};             ///< already scaled; capsule height end to end
  BodyMotion motion = BodyMotion::Static;
  Vector3 position{0.0f};            ///< metres, the shape's centre
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;                 ///< kilograms, dynamic only
  bool trigger = false;              ///< reports overlaps, no contact response
  bool ccd = false;                  ///< continuous collision detection, dynamic only
  bool gravity = true;               ///< dynamic only
  PhysicsMaterial material{};
  uint32_t group = 1;                ///< layer bit
  uint32_t mask = 0xFFFFFFFFu;       ///< layers it collides with
  int family = 0;                    ///< bodies of one non-zero family never touch (one rigidbody's colliders)
  Vector3 velocity{0.0f};            ///< m/s, dynamic only
  Vector3 angularVelocity{0.0f};     ///< rad/s, dynamic only
  uint32_t owner = 0;                ///< the caller's id for this body, reported back in touches and hits
};

/// One point of a touching pair, as the simulation sees it.
struct TouchPoint {
  Vector3 pointOnA{0.0f};   ///< metres
  Vector3 pointOnB{0.0f};   ///< metres
  Vector3 normalOnB{0.0f};  ///< unit, from B towards A
  float distance = 0.0f;    ///< metres, negative while overlapping
};

/// Two bodies touching after a sub-step.
struct BodyTouch {
  uint32_t ownerA = 0;
  uint32_t ownerB = 0;
  int pointCount = 0;
  std::array<TouchPoint, 4> points;
};

/// Two bodies held together at one point, each free to swing within a cone and twist about the joint's axis.
struct JointDesc {
  uint32_t bodyA = 0;                       ///< BulletWorld::BodyId of the jointed body
  uint32_t bodyB = 0;                       ///< BulletWorld::BodyId of the body it hangs from
  Vector3 anchor{0.0f};                     ///< metres, world space, where both bodies are now
  Quaternion axes{1.0f, 0.0f, 0.0f, 0.0f};  ///< world orientation of the joint; its x axis is the twist axis
  float swingLimit = 40.0f;                 ///< degrees either side, about both swing axes
  float twistLimit = 20.0f;                 ///< degrees either side, about the twist axis
};

/// The nearest body a ray met.
struct BodyRayHit {
  uint32_t owner = 0;
  Vector3 point{0.0f};   ///< metres
  Vector3 normal{0.0f};  ///< unit
  float fraction = 0.0f; ///< 0 at the ray's start, 1 at its end
};

/// Makes Bullet allocate its memory without clearing it, as its own allocator does every block (a net's solver
/// takes and clears blocks of its size every sub-step). Nothing of Bullet's may be alive when it is first
/// called, since the blocks are laid out differently; later calls do nothing. Every world calls it first.
void UseBulletHeap();

/// The Bullet dynamics world behind PhysicsWorld, in the engine's own types. Pairs are only considered
/// when the layer group/mask test passes both ways, the two bodies are of different families, and either one
/// is dynamic or one is a trigger and the other is not static. Triggers have no contact response.
class BulletWorld {
 public:
  /// Body id; 0 is none.
  using BodyId = uint32_t;

  /// A world with this gravity along y, in m/s².
  explicit BulletWorld(float gravityY);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  /// Creates a body and adds it to the simulation.
  BodyId Add(const BodyDesc& desc);
  /// Takes a body out of the simulation and frees it; 0 is ignored.
  void Remove(BodyId id);
  /// Moves a body to a pose at once, without sweeping it there.
  void Teleport(BodyId id, const Vector3& position, const Quaternion& rotation);
  /// Sets the pose a kinematic body reaches at the end of the next sub-step.
  void MoveKinematic(BodyId id, const Vector3& position, const Quaternion& rotation);
  /// Sets a dynamic body's velocities, m/s and rad/s.
  void SetVelocity(BodyId id, const Vector3& velocity, const Vector3& angularVelocity);
  /// Turns a dynamic body's gravity on or off.
  void SetGravity(BodyId id, bool enabled);
  /// A body's current velocities.
  void GetVelocity(BodyId id, Vector3& velocity, Vector3& angularVelocity) const;
  /// A body's current pose.
  void GetPose(BodyId id, Vector3& position, Quaternion& rotation) const;
  /// Stops a dynamic body and leaves it out of integration and solving until something wakes it. Its touches keep
  /// their last points. False for any other body, and for a jointed one.
  bool Sleep(BodyId id);
  /// Whether the body still sleeps: the simulation wakes a sleeping body when a body that moves touches it.
  bool Asleep(BodyId id) const;
  /// Makes a body take part in every sub-step again, however slow it goes.
  void Wake(BodyId id);

  /// Advances the simulation by one sub-step of this many seconds.
  void Step(float seconds);
  /// Appends the pairs that have a point no farther apart than maxDistance metres.
  void CollectTouches(float maxDistance, std::vector<BodyTouch>& out) const;
  /// The nearest body between from and to that accept takes; false when none.
  bool Raycast(const Vector3& from, const Vector3& to, const std::function<bool(uint32_t owner)>& accept,
               BodyRayHit& hit) const;

  /// Bodies in the simulation.
  size_t BodyCount() const;

  /// Joint id; 0 is none. Ids are never reused.
  using JointId = uint32_t;
  /// Joins two bodies as they lie now; they no longer collide with each other. 0 when either body is missing or
  /// neither is dynamic. A joint goes with either of its bodies.
  JointId AddJoint(const JointDesc& desc);
  /// Frees a joint; 0 and joints already gone are ignored.
  void RemoveJoint(JointId id);
  /// Whether the joint still holds its bodies.
  bool HasJoint(JointId id) const;
  /// Joints in the simulation.
  size_t JointCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
