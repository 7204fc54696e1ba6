#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/field/StageBehaviour.h"

namespace Game::Scripts::Models {
class BallItemData;
}

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;
class GoalKeeperBehaviour;
class PlayerBehaviour;

/// The kick-off stage: the three shooters and the keeper start on their initial spots, the human's ball visible at
/// its feet, and walk to their prepared spots when the match starts. The scene content sets the public fields.
class PreparationStageBehaviour final : public StageBehaviour {
 public:
  /// The goalkeeper.
  engine::Ref<GoalKeeperBehaviour> GoalKeeper;
  /// The bot on the left.
  engine::Ref<PlayerBehaviour> LeftBot;
  /// The human's shooter.
  engine::Ref<PlayerBehaviour> Player;
  /// The bot on the right.
  engine::Ref<PlayerBehaviour> RightBot;
  /// Where the left bot starts.
  engine::Ref<engine::Transform> LeftBotInitialPosition;
  /// Where the left bot walks to.
  engine::Ref<engine::Transform> LeftBotPreparedPosition;
  /// Where the human starts.
  engine::Ref<engine::Transform> PlayerInitialPosition;
  /// Where the human walks to; its rotation is the facing the human turns to.
  engine::Ref<engine::Transform> PlayerPreparedPosition;
  /// Where the kick-off ball lies.
  engine::Ref<engine::Transform> PlayerBallPosition;
  /// Where the right bot starts.
  engine::Ref<engine::Transform> RightBotInitialPosition;
  /// Where the right bot walks to.
  engine::Ref<engine::Transform> RightBotPreparedPosition;
  /// Where the keeper starts.
  engine::Ref<engine::Transform> GoalKeeperInitialPosition;
  /// Where the keeper walks to.
  engine::Ref<engine::Transform> GoalKeeperPreparedPosition;
  /// Seconds of every kick-off move.
  float PreparationTime = 1.0f;

  /// Shooters and keeper to their initial spots, in the order left bot, human, right bot, keeper; then the visible
  /// kick-off ball.
  void InitializeStage() override;
  /// Replaces the kick-off ball by one of ballData, else of the human's team ball (none without either).
  void InitializePlayerBall(std::shared_ptr<const ::Game::Scripts::Models::BallItemData> ballData);
  /// The walk-in: the human turns, the three shooters and the keeper move to their prepared spots and the stage's
  /// camera goes off; onPrepared runs once, at the fourth arrival, after the kick-off ball went back to the pool.
  void Prepare(std::function<void()> onPrepared);

  /// The kick-off ball, or null; valid until the end of the frame.
  BallBehaviour* Ball() const;

 private:
  void OnArrived();

  engine::Ref<BallBehaviour> ball_;
  int remainingPreparations_ = 0;
  std::function<void()> onPrepared_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
