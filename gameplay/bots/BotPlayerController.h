#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/bots/BotAim.h"

namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
class ObstacleContainer;
class PlayerBehaviour;
class ShootingAreaBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours

namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

namespace Game::Zintar::Scripts::Controllers {

/// Drives one bot shooter: holds back until the human's first kick, then shoots once a turn after a short random
/// wait (almost at once after its own goal), aiming wide, at a post, through the obstacle or into the goal by a dice
/// walk over chances from the game configuration. The scene content sets the public fields.
class BotPlayerController final : public engine::Component {
 public:
  /// The bot shooter it drives.
  engine::Ref<Behaviours::PlayerBehaviour> BotPlayer;
  /// Aim points inside the goal; the first one's z is the goal's depth for the obstacle aim.
  std::vector<engine::Ref<engine::Transform>> InGoalTargets;
  /// Aim points on the posts and the bar.
  std::vector<engine::Ref<engine::Transform>> PostTargets;
  /// Aim points wide of or over the goal.
  std::vector<engine::Ref<engine::Transform>> OutTargets;

  /// Starts the wait-then-shoot routine unless one is pending.
  void StartShootingRoutine();
  /// The dice walk and the shot.
  void ShootAtRandomTarget();
  /// The match is ready: from now on the human's first kick lets the bots play.
  void OnReadyToPlay();
  /// The human's first kick: the bot starts shooting.
  void OnPlayerFirstShot(Behaviours::PlayerBehaviour& shooter, Behaviours::BallBehaviour& ball,
                         const engine::Vector3& targetPosition, float ballTravelDuration);
  /// A turn ended: wait and shoot, or shoot again almost at once after this bot's goal.
  void OnEndOfTurn();
  /// A goal: remembered when it is this bot's ball.
  void OnGoal(Behaviours::BallBehaviour& ballBehaviour);
  /// A shooter left its stage: this bot's pending shot is dropped.
  void OnStageFinished(const Models::ShooterStageModel& model, bool last);

  /// Shoots at a random point wide of the goal; true.
  bool ShootOut();
  /// Shoots at a random point on the posts or bar; true.
  bool ShootPost();
  /// Shoots through where a random obstacle piece will be a second later; false when that aim misses the goal.
  bool ShootObstacle();

  /// The dice walk's entries in walking order; filled when the controller starts.
  const std::vector<ProbabilityAction>& ProbabilityActions() const { return probabilityActions_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  /// Shoots at a random point of the list; the goal's centre, logged, when the list is empty.
  void ShootAtRandomOf(const std::vector<engine::Ref<engine::Transform>>& targets, const char* listName);
  engine::Vector3 GoalCentre() const;
  void Shoot(const engine::Vector3& point);

  std::vector<ProbabilityAction> probabilityActions_;
  engine::Ref<Behaviours::ObstacleContainer> obstacleContainer_;
  engine::Ref<Behaviours::ShootingAreaBehaviour> shootingArea_;
  engine::RoutineId botShotCoroutine_ = 0;
  bool scored_ = false;
  engine::Subscription goalSubscription_;
  engine::Subscription stageFinishedSubscription_;
  engine::Subscription readyToPlaySubscription_;
  engine::Subscription firstShotSubscription_;
  engine::Subscription endOfTurnSubscription_;
};

}  // namespace Game::Zintar::Scripts::Controllers
