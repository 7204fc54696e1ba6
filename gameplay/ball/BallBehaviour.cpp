/*
 * Flies a ball along a shot's Bezier curve by setting its rigidbody's velocity in each physics
 * step, then leaves it to physics. Launch sets the travel time and starts both the steering in
 * OnFixedUpdate and the miss countdown in OnUpdate; Goal or Miss ends both. Enabling the ball
 * resets the flight and makes a fresh trail copy, which Launch switches on. Launch therefore
 * belongs after Show, as enabling a launched ball would cancel its flight.
 */
#include "gameplay/ball/BallBehaviour.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "core/controllers/VibrationController.h"
#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "flow/GameController.h"
#include "flow/SceneController.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "framework/utility/SimpleBezier.h"
#include "gameplay/ball/BallTrailBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

using Qelvane::Controllers::VibrationController;
using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

struct BallEvents {
  engine::Event<BallBehaviour&> launched;
  engine::Event<BallBehaviour&> missed;
  engine::Event<BallBehaviour&, bool> activeStatusChanged;
};

// One set of events serves all balls. It is built on the first call, so code that subscribes
// during static initialisation still finds it constructed.
BallEvents& Events() {
  static BallEvents events;
  return events;
}

// The path is released to physics just before its end.
constexpr float kReleaseT = 0.99f;
constexpr float kSetSpeedFactor = 1.1f;
constexpr float kSpinY = 45.0f;
constexpr float kSpinZ = 15.0f;
constexpr float kActiveStatusDelay = 0.2f;

BallTrailBehaviour* TrailOf(const engine::Ref<engine::GameObject>& trail) {
  engine::GameObject* object = trail.Get();
  return object != nullptr ? object->GetComponent<BallTrailBehaviour>() : nullptr;
}

// Whether the ball is the human shooter's current one.
bool IsPlayerBall(const BallBehaviour& ball) {
  const auto* scene = ::Game::Scripts::Controllers::SceneController::Instance();
  const PlayerBehaviour* player = scene != nullptr ? scene->Player() : nullptr;
  return player != nullptr && player->Ball() == &ball;
}

void CopyMaterial(const engine::Renderer* from, engine::Renderer* to) {
  if (from != nullptr && to != nullptr) to->SetSharedMaterial(from->SharedMaterial());
}

}  // namespace

engine::EventView<BallBehaviour&> BallBehaviour::Launched() { return Events().launched.View(); }
engine::EventView<BallBehaviour&> BallBehaviour::Missed() { return Events().missed.View(); }
engine::EventView<BallBehaviour&, bool> BallBehaviour::ActiveStatusChanged() {
  return Events().activeStatusChanged.View();
}

engine::Rigidbody* BallBehaviour::GetBody() const { return Rigid.Get(); }
engine::GameObject* BallBehaviour::GetBallTrail() const { return trailTemplate_.Get(); }
engine::Collider* BallBehaviour::Collider() const { return ProjectileCollider.Get(); }

void BallBehaviour::Launch(const ShootPath& path, bool isSetEquipped) {
  engine::Rigidbody* body = Rigid.Get();
  // Returns before any flight state changes, so no countdown starts and Launched is not raised.
  if (body == nullptr) {
    engine::Log::Error("Ball '" + GetGameObject().Name() + "' has no rigidbody and cannot be launched.");
    return;
  }
  // Clearing shootFinished_ lets Miss decide the new flight. launched_ outlives that decision, so
  // OnDisable can still play its effect.
  countdown_ = true;
  launched_ = true;
  shootFinished_ = false;
  path_ = path;

  const float distance = glm::distance(path.End(), path.Start());
  const float speed = isSetEquipped ? Speed * kSetSpeedFactor : Speed;
  const float step = engine::Time::FixedDeltaTime();
  // A 22 m path at Speed 20 takes 1.1 s, or 1 s with the set's 22 m/s. A speed of 0 gives infinity
  // or NaN here, which is replaced below.
  travelTime_ = distance / speed;
  // A path shorter than one step's flight (a target at the ball, or no speed) still needs a step to end in, and a
  // travel time others can divide by.
  if (!(speed > 0.0f) || !std::isfinite(travelTime_)) {
    engine::Log::Error("Ball '" + GetGameObject().Name() + "' has speed " + std::to_string(Speed) +
                       "; it flies its path in one physics step.");
    travelTime_ = step;
  } else if (travelTime_ < step) {
    travelTime_ = step;
  }

  // Mirrors the spin with the shot's sideways direction: a path that ends at a smaller x spins
  // with -45 and -15, others with 45 and 15.
  const float side = path.End().x - path.Start().x < 0.0f ? -1.0f : 1.0f;
  body->SetAngularVelocity({0.0f, kSpinY * side, kSpinZ * side});
  body->SetUseGravity(false);
  time_ = 0.0f;
  followTrajectory_ = true;
  idleTime_ = 0.0f;

  if (engine::GameObject* trail = trailInstance_.Get()) trail->SetActive(true);
  // Raised last, so listeners see the finished set-up, TravelTime included.
  Events().launched.Raise(*this);
}

// Leaves the velocity alone, so the ball keeps moving after the goal. shootFinished_ makes a later
// Miss return at once, whether it comes from the countdown or a caller.
void BallBehaviour::Goal() {
  if (::Game::Scripts::Models::PlayerData::Vibration()) VibrationController::Vibrate(VibrationController::Intensity::Hard);
  shootFinished_ = true;
  followTrajectory_ = false;
  countdown_ = false;
}

void BallBehaviour::Miss() {
  if (shootFinished_) return;
  // The state is settled before the raise, so a listener that calls Miss again causes no second
  // event.
  shootFinished_ = true;
  countdown_ = false;
  followTrajectory_ = false;
  Events().missed.Raise(*this);
}

void BallBehaviour::Hide() {
  GetGameObject().SetActive(false);
  if (engine::Rigidbody* body = Rigid.Get()) body->SetVelocity(engine::Vector3(0.0f));
}

void BallBehaviour::Show() { GetGameObject().SetActive(true); }

// Leaves countdown_ as it is, so a launched ball that is stopped but stays enabled still ends as a
// miss unless it is decided first.
void BallBehaviour::StopBall() {
  followTrajectory_ = false;
  if (engine::GameObject* trail = trailInstance_.Get()) trail->SetActive(false);
  if (engine::Rigidbody* body = Rigid.Get()) body->SetVelocity(engine::Vector3(0.0f));
  Log.Debug("Stop Ball!");
}

void BallBehaviour::SetTrailsColor(std::shared_ptr<engine::Material> ribbonTrailMaterial,
                                   std::shared_ptr<engine::Material> trailRendererMaterial, const BallBehaviour* ball) {
  if (ball != this) return;
  BallTrailBehaviour* trail = TrailOf(trailTemplate_);
  if (trail == nullptr) return;
  if (engine::Renderer* ribbon = trail->RibbonTrail.Get()) ribbon->SetSharedMaterial(std::move(ribbonTrailMaterial));
  if (engine::TrailRenderer* renderer = trail->Trail.Get())
    renderer->SetSharedMaterial(std::move(trailRendererMaterial));
}

void BallBehaviour::OnCreate() {
  Component::OnCreate();
  if (TrailObject != nullptr) {
    engine::GameObject* trail = TrailObject->Instantiate(&GetGameObject());
    trail->SetActive(false);
    trailTemplate_ = trail;
  }
  auto* root = ::Game::Scripts::Controllers::GameController::Instance();
  if (root == nullptr) return;
  // The ball may be gone before the root has initialised, so the callback holds a Ref and checks
  // it instead of using this.
  engine::Ref<BallBehaviour> self = this;
  root->DoAfterInitialized([self] {
    if (!self.IsLive()) return;
    Qelvane::Plugins::QelCoroutine::CoroutineController::DoAfterGivenTime(
        self.GetHandle(), kActiveStatusDelay, [self] { Events().activeStatusChanged.Raise(*self, true); },
        std::nullopt, false, true);
  });
}

void BallBehaviour::OnEnable() {
  Component::OnEnable();
  idleTime_ = 0.0f;
  launched_ = false;
  // A ball pooled mid-flight (a match ended under it) comes back at rest: no old path, no miss countdown.
  followTrajectory_ = false;
  countdown_ = false;
  if (engine::Rigidbody* body = Rigid.Get()) {
    body->SetUseGravity(false);
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  // Made before the raise, so a listener that launches the ball at once has a trail to switch on.
  MakeTrailCopy();
  Events().activeStatusChanged.Raise(*this, true);
}

// The copy is made from TrailObject, not from trailTemplate_, so the materials SetTrailsColor
// stored must be carried over. It gets no parent: OnUpdate keeps it at the ball, and it stays
// inactive until Launch.
void BallBehaviour::MakeTrailCopy() {
  if (TrailObject == nullptr) return;
  engine::Object::Destroy(trailInstance_.Get());
  engine::GameObject* copy = TrailObject->Instantiate();
  copy->SetActive(false);
  copy->GetTransform().SetPositionAndRotation(GetTransform().Position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  const BallTrailBehaviour* from = TrailOf(trailTemplate_);
  BallTrailBehaviour* to = copy->GetComponent<BallTrailBehaviour>();
  if (from != nullptr && to != nullptr) {
    CopyMaterial(from->RibbonTrail.Get(), to->RibbonTrail.Get());
    CopyMaterial(from->Trail.Get(), to->Trail.Get());
  }
  trailInstance_ = copy;
}

void BallBehaviour::OnUpdate() {
  Component::OnUpdate();
  if (engine::GameObject* trail = trailInstance_.Get()) trail->GetTransform().SetPosition(GetTransform().Position());
  if (!countdown_) return;
  idleTime_ += engine::Time::DeltaTime();
  // Adding the travel time lets the wait begin at the path's end: with a MissCountdown of 2 s and
  // a 1 s path, the miss comes once more than 3 s have passed.
  if (idleTime_ > ::Game::Scripts::Models::GameConfig::Instance().MissCountdown + travelTime_) Miss();
}

void BallBehaviour::OnFixedUpdate() {
  Component::OnFixedUpdate();
  engine::Rigidbody* body = Rigid.Get();
  if (!followTrajectory_ || body == nullptr) return;
  const float step = engine::Time::FixedDeltaTime();
  time_ += step;
  const float t = time_ / travelTime_;
  const engine::Vector3 point =
      ::Game::Scripts::Utility::SimpleBezier::GetPoint(path_.Start(), path_.Control(), path_.End(), t);
  // With a 0.02 s step and a 1 s travel time, 49 steps steer (t up to 0.98) and the 50th releases
  // the ball.
  if (t > kReleaseT) {
    // Gravity stays off after the release; OnCollisionEnter turns it on at the first hit.
    body->SetVelocity(lastVelocity_);
    followTrajectory_ = false;
    return;
  }
  // Read before the new velocity is written, so this is what the body carried over from the step
  // before. The release reuses it.
  lastVelocity_ = body->Velocity();
  // The body reaches the curve's point at the end of this step.
  body->SetVelocity((point - body->GetTransform().Position()) / step);
}

void BallBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  Component::OnCollisionEnter(collision);
  const engine::GameObject* other = collision.GetGameObject();
  Log.Debug("Ball Collided With: " + (other != nullptr ? other->Name() : std::string()));
  if (engine::Rigidbody* body = Rigid.Get()) body->SetUseGravity(true);
  // Without this the next physics step would overwrite the bounce and pull the ball back to its
  // curve.
  followTrajectory_ = false;
  collided_.Raise(*this);
  if (other == nullptr || !other->CompareTag("Post")) return;
  bounced_.Raise(*this);
  PlayEffect(PostHitParticle, true);
  if (IsPlayerBall(*this) && ::Game::Scripts::Models::PlayerData::Vibration())
    VibrationController::Vibrate(VibrationController::Intensity::Hard);
}

void BallBehaviour::PlayEffect(const engine::Template* effect, bool clearFirst) const {
  if (effect == nullptr) return;
  engine::GameObject* instance = QelObjectPoolManager::Spawn(*effect);
  instance->GetTransform().SetPosition(GetTransform().Position());
  engine::ParticleSystem* particles = instance->GetComponent<engine::ParticleSystem>();
  if (particles == nullptr) return;
  // Drops whatever particles a reused pool instance still holds, so the effect starts afresh.
  if (clearFirst) particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  particles->Play();
}

void BallBehaviour::OnDisable() {
  Component::OnDisable();
  // A ball torn down with its scene leaves no effect behind.
  if (launched_ && !GetGameObject().IsDestroyRequested()) PlayEffect(BallDestroyParticle, false);
  idleTime_ = 0.0f;
  launched_ = false;
  // The reference is reset only at the end, because StopBall switches the trail off through it.
  engine::Object::Destroy(trailInstance_.Get());
  StopBall();
  trailInstance_.Reset();
}

// Only destruction raises false: a ball that is merely hidden raises nothing, and raises true
// again when shown.
void BallBehaviour::OnDestroy() {
  Component::OnDestroy();
  Events().activeStatusChanged.Raise(*this, false);
}

}  // namespace Game::Zintar::Scripts::Behaviours
