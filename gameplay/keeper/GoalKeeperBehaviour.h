#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;
class PlayerBehaviour;
struct KeeperReaction;

/// The goalkeeper of a field's goal. Placed at kick-off and walked to its
/// playing position, it then takes the first ball kicked while it is free: it
/// dives for it (saving it or not), catches it standing or lets it pass, and
/// sidesteps back to the goal's middle. The scene content sets the public
/// fields.
class GoalKeeperBehaviour final : public engine::Component {
 public:
  /// Raised with the ball when the keeper's catch decides its flight as a miss, right before the ball's Missed.
  static engine::EventView<BallBehaviour &> Saved();

  /// The keeper's animator, with the bools "LeftJump", "RightJump", "StayDown",
  /// "StayNormal", "StayUp", "SidestepLeft", "SidestepRight" and "Run".
  engine::Ref<engine::Animator> KeeperAnimator;
  /// The shooters whose kicks the keeper follows; read when the keeper is
  /// enabled.
  std::vector<engine::Ref<PlayerBehaviour>> Players;
  /// The marker in the left hand; a held ball sits midway between the hand
  /// markers.
  engine::Ref<engine::Transform> LeftHandBallKeepTransform;
  /// The marker in the right hand.
  engine::Ref<engine::Transform> RightHandBallKeepTransform;
  /// The marker that a standing catch moves to the hands' midpoint.
  engine::Ref<engine::Transform> StayStageHandsMiddlePoint;

  /// Puts the keeper at the spot's position and rotation.
  void Initialize(engine::Transform &initialTransform);
  /// Runs to the target's position in duration seconds (linear), then takes its
  /// rotation and calls reachedTarget; a keeper within 0.1 of it arrives at
  /// once.
  void MoveTo(engine::Transform &target, float duration, std::function<void()> reachedTarget);

  /// A shooter's kick: taken while the keeper is free, ignored while it is
  /// busy; travel time in seconds.
  void OnBallKicked(PlayerBehaviour &shooter, BallBehaviour &ball, const engine::Vector3 &target, float ballTravelTime);
  /// A goal: the handled ball is no longer held or declared missed.
  void OnBallGoal(BallBehaviour &ball);
  /// The handled ball bounced: it is no longer held or declared missed.
  void OnBallBounced(BallBehaviour &ball);
  /// During a saving dive: once the ball passes the keeper's depth it is
  /// stopped and held between the hands.
  void SetBallPositionBetweenKeeperHands(BallBehaviour &ball);

  /// A guarding leap, on seven tries in ten: a hop onto the target (0.1 s wait, 0.8 s), then a slide to twice its x
  /// at crossbar height (0.73 s) with "LeftJump" raised for 2 s; success is not read.
  void ProtectPosition(engine::Transform &target, bool success);

  /// The keeper takes kicks.
  bool IsFree() const { return isReadyToJump_ && !isTargetSelected_; }
  /// The human's shots that reached the dive decision since the keeper was
  /// enabled.
  int GoalFromPlayer() const { return goalFromPlayer_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Kick;

  void Dive(std::shared_ptr<const Kick> kick);
  void SaveLanding(std::shared_ptr<const Kick> kick);
  void FailedLanding(std::shared_ptr<const Kick> kick);
  void Recover(std::shared_ptr<const Kick> kick);
  void StayStageCatchBall(std::shared_ptr<const Kick> kick);
  void HoldBall(BallBehaviour &ball);
  /// Decides a caught ball's open flight as a miss and reports the save.
  static void SaveBall(BallBehaviour &ball);
  void SetAnimatorBool(std::string_view name, bool value);
  void BeBusy();
  void BeFree();
  bool IsHumanBall(const BallBehaviour &ball) const;

  bool isReadyToJump_ = true;
  bool isTargetSelected_ = false;
  engine::Vector3 initialTransformForward_{0.0f, 0.0f, 1.0f};
  int goalFromPlayer_ = 0;
  bool onGoal_ = false;
  bool ballPassedPlayer_ = false;
  bool ballBounced_ = false;
  engine::Ref<BallBehaviour> cachedBall_;
  std::vector<engine::Subscription> kickedSubscriptions_;
  engine::Subscription goalSubscription_;
  engine::Subscription bouncedSubscription_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
