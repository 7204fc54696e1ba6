#include "engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>

#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletPools.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// At the speeds the game shoots, a ball moves less than its radius in each of two sub-steps, so it cannot slip
// between the strings.
constexpr int kSubSteps = 2;
/// Room kept round the cloth's rest bounds in which a sphere wakes it, metres.
constexpr float kWakeMargin = 0.1f;
/// A still cloth this close to its rest shape snaps back to it, metres: the taut strings settle a hand's breadth
/// from where they were strung.
constexpr float kRestOffset = 0.25f;
/// A sphere that moved less than this in a fixed step counts as lying still, metres.
constexpr float kStillMove = 0.001f;
/// Share of its length a string is strung to.
constexpr float kTautness = 0.9f;
/// Thickness the strings collide with, metres.
constexpr float kCollisionMargin = 0.05f;

/// Buckets of the distance-field cache a cloth's collisions read: the cache is swept every sub-step, and Bullet's
/// default of 2383 buckets for the few hundred cells a net's balls need made the sweep cost more than the lookups.
/// A cell is found by its exact key, so the bucket count changes no result.
constexpr int kDistanceFieldBuckets = 251;

/// Contacts and pair algorithms kept ready in a cloth's world: its few bodies need a handful.
constexpr int kPooledContacts = 32;

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

/// The cloth's own soft-body world: the soft body and one kinematic sphere per handed collider. Nothing else is
/// in it, so the cloth can push nothing that the game sees.
class Cloth::Simulation {
 public:
  Simulation(const std::vector<Vector3>& nodes, int columns, int rows, const ClothDesc& desc) {
    world.setGravity(btVector3(0, 0, 0));
    btSoftBodyWorldInfo& info = world.getWorldInfo();
    // A net is strung taut: it keeps its shape without sagging, so at rest it needs no simulation.
    info.m_gravity.setZero();
    info.air_density = 0;
    info.m_sparsesdf.Initialize(kDistanceFieldBuckets);
    std::vector<btVector3> positions;
    positions.reserve(nodes.size());
    for (const Vector3& node : nodes) positions.push_back(ToBullet(node));
    const std::vector<btScalar> masses(nodes.size(), 1.0f);
    body = std::make_unique<btSoftBody>(&info, static_cast<int>(positions.size()), positions.data(), masses.data());
    const auto index = [columns](int column, int row) { return row * columns + column; };
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        if (column + 1 < columns) body->appendLink(index(column, row), index(column + 1, row));
        if (row + 1 < rows) body->appendLink(index(column, row), index(column, row + 1));
        // A diagonal per cell, so the strings do not shear freely.
        if (column + 1 < columns && row + 1 < rows) body->appendLink(index(column, row), index(column + 1, row + 1));
      }
    body->m_materials[0]->m_kLST = std::clamp(desc.stiffness, 0.01f, 1.0f);
    body->m_cfg.kDP = std::clamp(desc.damping, 0.0f, 1.0f);
    body->m_cfg.kCHR = 1.0f;
    body->m_cfg.piterations = 1;
    body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    body->getCollisionShape()->setMargin(kCollisionMargin);
    body->setTotalMass(std::max(desc.mass, 0.01f), false);
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column)
        if (row == 0 || row + 1 == rows || column == 0 || column + 1 == columns) body->setMass(index(column, row), 0);
    // The strings are strung a little short of their lengths: a slack net would keep any dent a ball gave it,
    // a taut one springs back flat.
    body->updateConstants();
    for (int i = 0; i < body->m_links.size(); ++i) {
      btSoftBody::Link& link = body->m_links[i];
      link.m_rl *= kTautness;
      link.m_c1 = link.m_rl * link.m_rl;
    }
    // Otherwise the first step would measure the lengths afresh from the rest shape.
    body->m_bUpdateRtCst = false;
    world.addSoftBody(body.get());
  }

  ~Simulation() {
    for (auto& sphere : spheres) world.removeRigidBody(sphere.body.get());
    world.removeSoftBody(body.get());
  }

  /// Makes the kinematic spheres match the handed ones in number and size.
  void MatchSpheres(size_t count, const std::vector<float>& radii) {
    while (spheres.size() > count) {
      world.removeRigidBody(spheres.back().body.get());
      spheres.pop_back();
    }
    while (spheres.size() < count) {
      KinematicSphere sphere;
      sphere.shape = std::make_unique<btSphereShape>(1.0f);
      sphere.motion = std::make_unique<btDefaultMotionState>();
      sphere.body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(0, sphere.motion.get(), sphere.shape.get()));
      sphere.body->setCollisionFlags(sphere.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      sphere.body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(sphere.body.get());
      spheres.push_back(std::move(sphere));
    }
    for (size_t i = 0; i < count; ++i)
      if (spheres[i].shape->getRadius() != radii[i]) spheres[i].shape->setUnscaledRadius(radii[i]);
  }

  /// Puts a sphere somewhere at once, with no speed.
  void Place(size_t index, const Vector3& position) {
    btTransform pose(btQuaternion::getIdentity(), ToBullet(position));
    spheres[index].motion->setWorldTransform(pose);
    spheres[index].body->setWorldTransform(pose);
    spheres[index].body->setInterpolationWorldTransform(pose);
  }

  /// Moves a sphere through its motion state, so the step sweeps it and gives it the speed of the move.
  void Move(size_t index, const Vector3& position) {
    spheres[index].motion->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
  }

  void Step(float seconds) {
    world.stepSimulation(seconds, 0);
    world.getWorldInfo().m_sparsesdf.GarbageCollect();
  }

  struct KinematicSphere {
    std::unique_ptr<btSphereShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
  };

  btSoftBodyRigidBodyCollisionConfiguration configuration{BulletPools(kPooledContacts)};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDefaultSoftBodySolver softSolver;
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, &softSolver};
  std::unique_ptr<btSoftBody> body;
  std::vector<KinematicSphere> spheres;
};

Cloth::Cloth(const ClothDesc& desc) : desc_(desc) {
  if (desc_.profile.size() < 2) {
    Log::Error("A cloth needs a profile of at least two points; it hangs one metre straight down instead.");
    desc_.profile = ClothDesc{}.profile;
  }
  const float cell = std::max(desc_.cellSize, 0.01f);
  columns_ = std::max(2, static_cast<int>(std::ceil(std::max(desc_.width, 0.0f) / cell)) + 1);
  // Every segment of the profile gets whole cells, so its corners are nodes.
  std::vector<Vector3> along{desc_.profile.front()};
  for (size_t i = 1; i < desc_.profile.size(); ++i) {
    const Vector3 from(0.0f, desc_.profile[i - 1].y, desc_.profile[i - 1].z);
    const Vector3 to(0.0f, desc_.profile[i].y, desc_.profile[i].z);
    const int cells = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / cell)));
    for (int step = 1; step <= cells; ++step)
      along.push_back(from + (to - from) * (static_cast<float>(step) / static_cast<float>(cells)));
  }
  rows_ = static_cast<int>(along.size());
  localRest_.reserve(static_cast<size_t>(columns_ * rows_));
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      const float x = desc_.width * (static_cast<float>(column) / static_cast<float>(columns_ - 1) - 0.5f);
      localRest_.emplace_back(x, along[static_cast<size_t>(row)].y, along[static_cast<size_t>(row)].z);
    }
  worldRest_ = localRest_;
  nodes_ = localRest_;
}

Cloth::~Cloth() = default;

Vector3 Cloth::NodePosition(int column, int row) const { return nodes_[static_cast<size_t>(Index(column, row))]; }

Vector3 Cloth::RestPosition(int column, int row) const { return worldRest_[static_cast<size_t>(Index(column, row))]; }

bool Cloth::IsPinned(int column, int row) const {
  return row == 0 || row + 1 == rows_ || column == 0 || column + 1 == columns_;
}

void Cloth::MarkDrawn() const { lastDrawnFrame_ = Time::FrameCount(); }

bool Cloth::DrawnLately() const { return lastDrawnFrame_ >= Time::FrameCount() - 1; }

void Cloth::SetSphereColliders(std::vector<Ref<SphereCollider>> colliders) {
  spheres_ = std::move(colliders);
  lastSpherePositions_.assign(spheres_.size(), Vector3(0.0f));
  sphereSeen_.assign(spheres_.size(), false);
}

void Cloth::OnEnable() {
  Component::OnEnable();
  const Transform& transform = GetTransform();
  worldRest_.clear();
  for (const Vector3& local : localRest_) worldRest_.push_back(transform.TransformPoint(local));
  nodes_ = worldRest_;
  restMin_ = restMax_ = worldRest_.front();
  for (const Vector3& node : worldRest_) {
    restMin_ = glm::min(restMin_, node);
    restMax_ = glm::max(restMax_, node);
  }
  boundsMin_ = restMin_;
  boundsMax_ = restMax_;
  resting_ = true;
  stillSteps_ = 0;
  lastNear_.clear();
  sphereSeen_.assign(spheres_.size(), false);
}

void Cloth::OnDisable() {
  simulation_.reset();
  nodes_ = worldRest_;
  resting_ = true;
  lastNear_.clear();
  Component::OnDisable();
}

bool Cloth::GatherSpheres(std::vector<Sphere>& spheres, std::vector<size_t>& near) {
  bool moved = false;
  for (size_t i = 0; i < spheres_.size(); ++i) {
    const SphereCollider* collider = spheres_[i].Get();
    if (collider == nullptr || !collider->Enabled() || !collider->GetGameObject().ActiveInHierarchy()) {
      sphereSeen_[i] = false;
      continue;
    }
    const Transform& transform = collider->GetTransform();
    const Vector3 scale = glm::abs(transform.LossyScale());
    const float radius = collider->Radius() * std::max({scale.x, scale.y, scale.z});
    const Vector3 to = transform.TransformPoint(collider->Center());
    const Vector3 from = sphereSeen_[i] ? lastSpherePositions_[i] : to;
    lastSpherePositions_[i] = to;
    sphereSeen_[i] = true;
    const Vector3 reach(radius + kWakeMargin);
    const Vector3 low = glm::min(from, to) - reach;
    const Vector3 high = glm::max(from, to) + reach;
    if (glm::any(glm::lessThan(high, boundsMin_)) || glm::any(glm::greaterThan(low, boundsMax_))) continue;
    near.push_back(i);
    moved = moved || glm::distance(from, to) > kStillMove;
    spheres.push_back({from, to, radius});
  }
  return moved;
}

void Cloth::OnFixedUpdate() {
  Component::OnFixedUpdate();
  if (!DrawnLately()) {
    // Back in view, the spheres start from where they are then, not sweep from where they were last seen.
    std::fill(sphereSeen_.begin(), sphereSeen_.end(), false);
    return;
  }
  std::vector<Sphere> spheres;
  std::vector<size_t> near;
  const bool moved = GatherSpheres(spheres, near);
  // Still spheres lying where they lay when it fell still keep it as it is; a moving, new or gone one wakes it.
  if (resting_ && !moved && near == lastNear_) return;
  // Until the first step after an enable that needs it, the cloth lies in its rest shape just as a new simulation
  // does: it is made only then, so a cloth never drawn or never reached costs nothing to enable.
  if (simulation_ == nullptr) {
    UseBulletHeap();
    simulation_ = std::make_unique<Simulation>(worldRest_, columns_, rows_, desc_);
  }
  resting_ = false;
  lastNear_ = near;
  std::vector<float> radii;
  for (const Sphere& sphere : spheres) radii.push_back(sphere.radius);
  simulation_->MatchSpheres(spheres.size(), radii);
  for (size_t i = 0; i < spheres.size(); ++i) simulation_->Place(i, spheres[i].from);
  const float subStep = Time::FixedDeltaTime() / static_cast<float>(kSubSteps);
  for (int step = 1; step <= kSubSteps; ++step) {
    const float share = static_cast<float>(step) / static_cast<float>(kSubSteps);
    for (size_t i = 0; i < spheres.size(); ++i)
      simulation_->Move(i, spheres[i].from + (spheres[i].to - spheres[i].from) * share);
    simulation_->Step(subStep);
  }
  ++simulatedSteps_;
  float fastest = 0.0f;
  boundsMin_ = restMin_;
  boundsMax_ = restMax_;
  const btSoftBody::tNodeArray& simulated = simulation_->body->m_nodes;
  for (int i = 0; i < simulated.size(); ++i) {
    const Vector3 node = FromBullet(simulated[i].m_x);
    nodes_[static_cast<size_t>(i)] = node;
    boundsMin_ = glm::min(boundsMin_, node);
    boundsMax_ = glm::max(boundsMax_, node);
    fastest = std::max(fastest, simulated[i].m_v.length());
  }
  stillSteps_ = !moved && fastest < kStillSpeed ? stillSteps_ + 1 : 0;
  if (stillSteps_ < kStillSteps) return;
  // Close to its rest shape it goes back to it exactly, so a cloth nothing touches rests flat.
  if (near.empty() && FurthestFromRest() < kRestOffset) SettleToRest();
  resting_ = true;
  stillSteps_ = 0;
}

float Cloth::FurthestFromRest() const {
  float furthest = 0.0f;
  for (size_t i = 0; i < nodes_.size(); ++i) furthest = std::max(furthest, glm::distance(nodes_[i], worldRest_[i]));
  return furthest;
}

void Cloth::SettleToRest() {
  btSoftBody::tNodeArray& simulated = simulation_->body->m_nodes;
  for (int i = 0; i < simulated.size(); ++i) {
    simulated[i].m_x = simulated[i].m_q = ToBullet(worldRest_[static_cast<size_t>(i)]);
    simulated[i].m_v.setZero();
    simulated[i].m_f.setZero();
  }
  nodes_ = worldRest_;
  boundsMin_ = restMin_;
  boundsMax_ = restMax_;
}

}  // namespace engine
