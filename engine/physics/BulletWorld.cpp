#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include "engine/base/Log.h"
#include "engine/physics/BulletPools.h"

namespace engine {
namespace {

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBullet(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// Bullet's default margin is 4 cm; thin boxes (a 12 cm post) keep a margin well inside their half size.
constexpr float kBoxMargin = 0.04f;
// Contacts and pair algorithms kept ready: a match's bodies make a few dozen pairs at most.
constexpr int kPooledContacts = 128;
// Shapes smaller than this are raised to it, so a zero size never reaches the solver.
constexpr float kMinimumExtent = 0.001f;
// Dynamic bodies lighter than this are raised to it.
constexpr float kMinimumMass = 0.0001f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
  switch (shape.kind) {
    case ColliderShapeKind::Box: {
      const Vector3 half = glm::max(shape.size * 0.5f, Vector3(kMinimumExtent));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, kMinimumExtent));
    case ColliderShapeKind::Capsule: {
      const float radius = std::max(shape.radius, kMinimumExtent);
      const float cylinder = std::max(0.0f, shape.height - 2.0f * radius);
      if (shape.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (shape.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(kMinimumExtent);
}

// The smallest half size of a shape: the radius CCD sweeps with.
float InnerRadius(const ColliderShape& shape) {
  if (shape.kind == ColliderShapeKind::Box) return 0.5f * std::min({shape.size.x, shape.size.y, shape.size.z});
  return shape.radius;
}

// Holds the pose a kinematic body should reach by the end of the coming sub-step; Bullet reads it through the
// motion state and derives the body's velocity from the move, which is what lets it push.
class KinematicMotionState final : public btMotionState {
 public:
  explicit KinematicMotionState(const btTransform& pose) : pose_(pose) {}
  void getWorldTransform(btTransform& out) const override { out = pose_; }
  void setWorldTransform(const btTransform&) override {}
  void Set(const btTransform& pose) { pose_ = pose; }

 private:
  btTransform pose_;
};

BodyMotion MotionOf(const btCollisionObject* object) { return static_cast<BodyMotion>(object->getUserIndex2()); }

// Layer matrix both ways, one rigidbody's colliders never against each other, and only pairs that can report
// something: a dynamic body is involved, or a trigger meets a body that moves.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (a->getUserIndex3() != 0 && a->getUserIndex3() == b->getUserIndex3()) return false;
    const BodyMotion motionA = MotionOf(a);
    const BodyMotion motionB = MotionOf(b);
    if (motionA == BodyMotion::Dynamic || motionB == BodyMotion::Dynamic) return true;
    const bool anyTrigger = !a->hasContactResponse() || !b->hasContactResponse();
    return anyTrigger && (motionA != BodyMotion::Static || motionB != BodyMotion::Static);
  }
};

// A sphere against a box (a ball on the ground, at a post, in the net or in a trigger) is worked out directly: the
// general convex test runs an iterative search in every sub-step, and a deep one for a ball inside a trigger.
class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    boxSphere_.m_swapped = true;
  }

  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* sharedManifold,
                                      ebtDispatcherQueryType queryType) override {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS) {
      const int shapeA = a->getCollisionShape()->getShapeType();
      const int shapeB = b->getCollisionShape()->getShapeType();
      btCollisionAlgorithmConstructionInfo info;
      info.m_dispatcher1 = this;
      info.m_manifold = sharedManifold;
      if (shapeA == SPHERE_SHAPE_PROXYTYPE && shapeB == BOX_SHAPE_PROXYTYPE)
        return sphereBox_.CreateCollisionAlgorithm(info, a, b);
      if (shapeA == BOX_SHAPE_PROXYTYPE && shapeB == SPHERE_SHAPE_PROXYTYPE)
        return boxSphere_.CreateCollisionAlgorithm(info, a, b);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
  }

 private:
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
};

// The Bullet world, with two sub-step stages done for the bodies that take part in them only.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // A body is made kinematic before it enters the world and stays so until it leaves: the kinematic bodies are
  // kept in a list of their own, so working out their velocities does not walk every static collider.
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    if (body->isKinematicObject()) kinematicBodies_.push_back(body);
  }
  void removeRigidBody(btRigidBody* body) override {
    std::erase(kinematicBodies_, body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
  }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    for (btRigidBody* body : kinematicBodies_)
      if (body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
  }

  // The bodies made here have no damping (nor Bullet's additional damping), and a velocity scaled by a power of 1
  // stays as it is: each sub-step's motion is predicted without the two powers per body that damping costs.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject()) continue;
      if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }

 private:
  std::vector<btRigidBody*> kinematicBodies_;
};

struct FilteredRay final : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, const std::function<bool(uint32_t)>& accept)
      : ClosestRayResultCallback(from, to), accept(accept) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return accept(static_cast<uint32_t>(object->getUserIndex()));
  }
  const std::function<bool(uint32_t)>& accept;
};

}  // namespace

struct BulletWorld::Impl {
  struct Slot {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<KinematicMotionState> motionState;
    std::unique_ptr<btRigidBody> body;
  };

  explicit Impl(float gravityY) : gravity(0.0f, gravityY, 0.0f) {
    // Static colliders move only when told to (Teleport refreshes their bounds), so only moving bodies need
    // their bounds recomputed every sub-step.
    world.setForceUpdateAllAabbs(false);
    // Keep the bounce when continuous collision detection catches a fast body.
    world.setApplySpeculativeContactRestitution(true);
    // Push overlapping bodies apart without giving them speed, however shallow the overlap, so a bounce
    // keeps exactly the speed its bounciness allows.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(gravity);
  }

  ~Impl() {
    for (auto& [id, joint] : joints) world.removeConstraint(joint.get());
    for (Slot& slot : slots)
      if (slot.body) world.removeRigidBody(slot.body.get());
  }

  btRigidBody* Body(BodyId id) const {
    if (id == 0 || id > slots.size()) return nullptr;
    return slots[id - 1].body.get();
  }

  btVector3 gravity;
  PairFilter filter;
  btDefaultCollisionConfiguration configuration{BulletPools(kPooledContacts)};
  Dispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Slot> slots;
  std::vector<BodyId> freeIds;
  size_t bodyCount = 0;
  std::unordered_map<JointId, std::unique_ptr<btTypedConstraint>> joints;
  JointId nextJoint = 1;

  /// Frees every joint that holds the body, before the body itself goes.
  void RemoveJointsOf(const btRigidBody* body) {
    for (auto it = joints.begin(); it != joints.end();) {
      if (&it->second->getRigidBodyA() == body || &it->second->getRigidBodyB() == body) {
        world.removeConstraint(it->second.get());
        it = joints.erase(it);
      } else {
        ++it;
      }
    }
  }
};

namespace {

void* AllocateAligned(size_t size, int alignment) {
  void* block = nullptr;
  const size_t boundary = std::max(static_cast<size_t>(alignment), sizeof(void*));
  return posix_memalign(&block, boundary, std::max<size_t>(size, 1)) == 0 ? block : nullptr;
}

void FreeAligned(void* block) { std::free(block); }

}  // namespace

void UseBulletHeap() {
  static const bool installed = [] {
    btAlignedAllocSetCustomAligned(AllocateAligned, FreeAligned);
    return true;
  }();
  (void)installed;
}

BulletWorld::BulletWorld(float gravityY) {
  UseBulletHeap();
  impl_ = std::make_unique<Impl>(gravityY);
}

BulletWorld::~BulletWorld() = default;

BulletWorld::BodyId BulletWorld::Add(const BodyDesc& desc) {
  Impl::Slot slot;
  slot.shape = MakeShape(desc.shape);
  const btTransform pose = ToBullet(desc.position, desc.rotation);
  const bool dynamic = desc.motion == BodyMotion::Dynamic;
  const btScalar mass = dynamic ? std::max(desc.mass, kMinimumMass) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) slot.shape->calculateLocalInertia(mass, inertia);
  if (desc.motion == BodyMotion::Kinematic) slot.motionState = std::make_unique<KinematicMotionState>(pose);

  btRigidBody::btRigidBodyConstructionInfo info(mass, slot.motionState.get(), slot.shape.get(), inertia);
  info.m_startWorldTransform = pose;
  info.m_restitution = desc.material.bounciness;
  info.m_friction = desc.material.friction;
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  slot.body = std::make_unique<btRigidBody>(info);
  btRigidBody* body = slot.body.get();

  int flags = body->getCollisionFlags();
  if (desc.motion == BodyMotion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body->setCollisionFlags(flags);
  body->setUserIndex(static_cast<int>(desc.owner));
  body->setUserIndex2(static_cast<int>(desc.motion));
  body->setUserIndex3(desc.family);
  // Bullet lets the solver act on points still a couple of millimetres apart, and takes that gap off the
  // bounce; acting on touching points only keeps a bounce at exactly the speed its bounciness allows.
  if (dynamic) body->setContactProcessingThreshold(0.0f);
  // A sphere's inertia is the same about every axis, so spinning gives it no gyroscopic torque to work out.
  if (dynamic && desc.shape.kind == ColliderShapeKind::Sphere)
    body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  if (dynamic && desc.ccd) {
    const float radius = std::max(InnerRadius(desc.shape), kMinimumExtent);
    body->setCcdMotionThreshold(0.5f * radius);
    body->setCcdSweptSphereRadius(0.8f * radius);
  }

  impl_->world.addRigidBody(body, static_cast<int>(desc.group), static_cast<int>(desc.mask));
  if (desc.motion != BodyMotion::Static) body->setActivationState(DISABLE_DEACTIVATION);
  if (dynamic) {
    // Bullet hands each body the world's gravity when it is added; set ours after that, explicitly.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(desc.gravity ? impl_->gravity : btVector3(0, 0, 0));
    body->setLinearVelocity(ToBullet(desc.velocity));
    body->setAngularVelocity(ToBullet(desc.angularVelocity));
  }

  BodyId id;
  if (!impl_->freeIds.empty()) {
    id = impl_->freeIds.back();
    impl_->freeIds.pop_back();
    impl_->slots[id - 1] = std::move(slot);
  } else {
    impl_->slots.push_back(std::move(slot));
    id = static_cast<BodyId>(impl_->slots.size());
  }
  ++impl_->bodyCount;
  return id;
}

void BulletWorld::Remove(BodyId id) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  impl_->RemoveJointsOf(body);
  impl_->world.removeRigidBody(body);
  impl_->slots[id - 1] = Impl::Slot{};
  impl_->freeIds.push_back(id);
  --impl_->bodyCount;
}

void BulletWorld::Teleport(BodyId id, const Vector3& position, const Quaternion& rotation) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  const btTransform pose = ToBullet(position, rotation);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  // A kinematic body would be pulled back to its motion state's pose at the next sub-step.
  if (KinematicMotionState* state = impl_->slots[id - 1].motionState.get()) state->Set(pose);
  impl_->world.updateSingleAabb(body);
}

void BulletWorld::MoveKinematic(BodyId id, const Vector3& position, const Quaternion& rotation) {
  if (id == 0 || id > impl_->slots.size()) return;
  if (KinematicMotionState* state = impl_->slots[id - 1].motionState.get()) state->Set(ToBullet(position, rotation));
}

void BulletWorld::SetVelocity(BodyId id, const Vector3& velocity, const Vector3& angularVelocity) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  body->setLinearVelocity(ToBullet(velocity));
  body->setAngularVelocity(ToBullet(angularVelocity));
}

void BulletWorld::SetGravity(BodyId id, bool enabled) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  body->setGravity(enabled ? impl_->gravity : btVector3(0, 0, 0));
}

void BulletWorld::GetVelocity(BodyId id, Vector3& velocity, Vector3& angularVelocity) const {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  velocity = FromBullet(body->getLinearVelocity());
  angularVelocity = FromBullet(body->getAngularVelocity());
}

void BulletWorld::GetPose(BodyId id, Vector3& position, Quaternion& rotation) const {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  const btTransform& pose = body->getWorldTransform();
  position = FromBullet(pose.getOrigin());
  rotation = FromBullet(pose.getRotation());
}

bool BulletWorld::Sleep(BodyId id) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr || MotionOf(body) != BodyMotion::Dynamic || body->getNumConstraintRefs() > 0) return false;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->forceActivationState(ISLAND_SLEEPING);
  return true;
}

bool BulletWorld::Asleep(BodyId id) const {
  const btRigidBody* body = impl_->Body(id);
  return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::Wake(BodyId id) {
  btRigidBody* body = impl_->Body(id);
  if (body == nullptr) return;
  body->forceActivationState(DISABLE_DEACTIVATION);
  body->setDeactivationTime(0);
}

void BulletWorld::Step(float seconds) { impl_->world.stepSimulation(seconds, 0); }

void BulletWorld::CollectTouches(float maxDistance, std::vector<BodyTouch>& out) const {
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    // Report every pair the way round the broadphase holds it (older body first), whichever way its algorithm
    // built the manifold.
    const btCollisionObject* body0 = manifold->getBody0();
    const btCollisionObject* body1 = manifold->getBody1();
    const bool swap = body0->getBroadphaseHandle() != nullptr && body1->getBroadphaseHandle() != nullptr &&
                      body0->getBroadphaseHandle()->getUid() > body1->getBroadphaseHandle()->getUid();
    BodyTouch touch;
    const int contacts = std::min(manifold->getNumContacts(), static_cast<int>(touch.points.size()));
    for (int j = 0; j < contacts; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > maxDistance) continue;
      TouchPoint& touchPoint = touch.points[touch.pointCount++];
      touchPoint.pointOnA = FromBullet(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
      touchPoint.pointOnB = FromBullet(swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
      touchPoint.normalOnB = FromBullet(swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
      touchPoint.distance = point.getDistance();
    }
    if (touch.pointCount == 0) continue;
    touch.ownerA = static_cast<uint32_t>((swap ? body1 : body0)->getUserIndex());
    touch.ownerB = static_cast<uint32_t>((swap ? body0 : body1)->getUserIndex());
    out.push_back(touch);
  }
}

bool BulletWorld::Raycast(const Vector3& from, const Vector3& to, const std::function<bool(uint32_t owner)>& accept,
                          BodyRayHit& hit) const {
  FilteredRay ray(ToBullet(from), ToBullet(to), accept);
  impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return false;
  hit.owner = static_cast<uint32_t>(ray.m_collisionObject->getUserIndex());
  hit.point = FromBullet(ray.m_hitPointWorld);
  hit.normal = FromBullet(ray.m_hitNormalWorld.normalized());
  hit.fraction = ray.m_closestHitFraction;
  return true;
}

size_t BulletWorld::BodyCount() const { return impl_->bodyCount; }

BulletWorld::JointId BulletWorld::AddJoint(const JointDesc& desc) {
  btRigidBody* a = impl_->Body(desc.bodyA);
  btRigidBody* b = impl_->Body(desc.bodyB);
  if (a == nullptr || b == nullptr || a == b) return 0;
  if (MotionOf(a) != BodyMotion::Dynamic && MotionOf(b) != BodyMotion::Dynamic) return 0;
  // Each body's frame of the joint is the joint's world pose seen from that body, so the joint starts relaxed.
  const btTransform joint = ToBullet(desc.anchor, desc.axes);
  const btTransform frameA = a->getWorldTransform().inverse() * joint;
  const btTransform frameB = b->getWorldTransform().inverse() * joint;
  auto constraint = std::make_unique<btConeTwistConstraint>(*a, *b, frameA, frameB);
  const btScalar swing = btRadians(std::max(desc.swingLimit, 0.0f));
  constraint->setLimit(swing, swing, btRadians(std::max(desc.twistLimit, 0.0f)));
  impl_->world.addConstraint(constraint.get(), true);
  const JointId id = impl_->nextJoint++;
  impl_->joints.emplace(id, std::move(constraint));
  return id;
}

void BulletWorld::RemoveJoint(JointId id) {
  auto found = impl_->joints.find(id);
  if (found == impl_->joints.end()) return;
  impl_->world.removeConstraint(found->second.get());
  impl_->joints.erase(found);
}

bool BulletWorld::HasJoint(JointId id) const { return impl_->joints.contains(id); }

size_t BulletWorld::JointCount() const { return impl_->joints.size(); }

}  // namespace engine
