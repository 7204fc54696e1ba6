#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/log/QelLog.h"
#include "gameplay/shot/ShootPath.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Template;
struct Collision;
struct Material;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {

/// A ball on the pitch. Launched along a shot path, it is driven along the curve in every physics step for the
/// path's travel time and then left to physics with its last velocity; a goal trigger decides a goal, a countdown
/// (or the keeper's catch) a miss, whichever comes first. The scene content sets the public fields.
class BallBehaviour final : public engine::Component {
 public:
  /// Raised when a ball is launched.
  static engine::EventView<BallBehaviour&> Launched();
  /// Raised when a ball's flight is decided as a miss; at most once per flight.
  static engine::EventView<BallBehaviour&> Missed();
  /// Raised with true when a ball is shown, and 0.2 s of real time after the root initialised; false when it is
  /// destroyed.
  static engine::EventView<BallBehaviour&, bool> ActiveStatusChanged();

  /// This ball hit an object tagged "Post".
  engine::EventView<BallBehaviour&> Bounced() { return bounced_.View(); }
  /// This ball touched a solid collider.
  engine::EventView<BallBehaviour&> Collided() { return collided_.View(); }

  /// The ball's collider.
  engine::Ref<engine::Collider> ProjectileCollider;
  /// The trail template: a BallTrailBehaviour on its root over an engine trail renderer. Must outlive the ball.
  const engine::Template* TrailObject = nullptr;
  /// The ball's dynamic rigidbody.
  engine::Ref<engine::Rigidbody> Rigid;
  /// Flight speed along the straight line from the path's start to its end, m/s.
  float Speed = 0.0f;
  /// Pooled effect played where the ball hits a post; a ParticleSystem on its root. Must outlive the ball.
  const engine::Template* PostHitParticle = nullptr;
  /// Pooled effect played where a launched ball is hidden; a ParticleSystem on its root. Must outlive the ball.
  const engine::Template* BallDestroyParticle = nullptr;

  /// Starts a flight along the path: the travel time is the straight distance over the speed (10 % faster with a
  /// full outfit set), at least one physics step; the ball spins, floats without gravity and shows its trail.
  void Launch(const ShootPath& path, bool isSetEquipped);
  /// Decides the flight as a goal; the goal trigger calls it.
  void Goal();
  /// Decides the flight as a miss and raises Missed; nothing when it is already decided.
  void Miss();
  /// Deactivates the ball, then zeroes its velocity.
  void Hide();
  /// Activates the ball.
  void Show();
  /// Stops driving the ball, switches its trail off and zeroes its velocity.
  void StopBall();
  /// When ball is this ball, gives its trail template these materials: the GPU ribbon trail's and the trail
  /// renderer's. The trail copy made at the next activation shows them.
  void SetTrailsColor(std::shared_ptr<engine::Material> ribbonTrailMaterial,
                      std::shared_ptr<engine::Material> trailRendererMaterial, const BallBehaviour* ball);

  /// Whether the flight has been decided (goal or miss) since the last launch.
  bool IsShootFinished() const { return shootFinished_; }
  /// The rigidbody, or null.
  engine::Rigidbody* GetBody() const;
  /// The ball's own instance of the trail template, kept inactive; its materials are what copies show. Null
  /// without a template.
  engine::GameObject* GetBallTrail() const;
  /// The collider, or null.
  engine::Collider* Collider() const;
  /// Seconds from launch to the path's end.
  float TravelTime() const { return travelTime_; }
  /// Replaces the travel time, seconds.
  void SetTravelTime(float seconds) { travelTime_ = seconds; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void MakeTrailCopy();
  void PlayEffect(const engine::Template* effect, bool clearFirst) const;

  engine::Event<BallBehaviour&> bounced_;
  engine::Event<BallBehaviour&> collided_;
  ShootPath path_;
  engine::Ref<engine::GameObject> trailTemplate_;
  engine::Ref<engine::GameObject> trailInstance_;
  engine::Vector3 lastVelocity_{0.0f};
  bool followTrajectory_ = false;
  bool launched_ = false;
  bool shootFinished_ = false;
  bool countdown_ = false;
  float time_ = 0.0f;
  float idleTime_ = 0.0f;
  float travelTime_ = 0.0f;
  Qelvane::Plugins::QelLog::QelLog Log{"BallBehaviour", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Zintar::Scripts::Behaviours
