#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/log/QelLog.h"

namespace Game::Scripts::Models {
class BallItemData;
}
namespace Game::Zintar::Scripts::Behaviours {
class BallBehaviour;
class PlayerBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours

namespace Game::Zintar::Scripts::Models {

/// One shooter's placement in a shooting stage: where it stands (the spot's rotation is the body's facing), where
/// its ball lies and the pooled ball spawned for it. Authored inside its stage, which keeps it for its whole life.
class ShooterStageModel {
 public:
  /// A placement of the shooter on playerPosition with its ball on ballPosition.
  ShooterStageModel(engine::Ref<Behaviours::PlayerBehaviour> player, engine::Ref<engine::Transform> playerPosition,
                    engine::Ref<engine::Transform> ballPosition);

  /// Spawns the placement's hidden ball from the pool, replacing the one it had: of ballData, else of the
  /// shooter's team ball, else of a random catalogue ball. The shooter takes it when this is its current placement.
  void Initialize(std::shared_ptr<const ::Game::Scripts::Models::BallItemData> ballData);
  /// Returns the ball to the pool.
  void Dispose();

  /// The placement's shooter, or null; valid until the end of the frame.
  Behaviours::PlayerBehaviour* GetPlayer() const;
  /// Where the shooter stands, or null; valid until the end of the frame.
  engine::Transform* GetPlayerPosition() const { return playerPosition_.Get(); }
  /// Where the ball lies, or null; valid until the end of the frame.
  engine::Transform* GetBallPosition() const { return ballPosition_.Get(); }
  /// The spawned ball, or null; valid until the end of the frame.
  Behaviours::BallBehaviour* GetBall() const;
  /// Whether the end of a turn re-arms the shooter here; always true.
  bool ShooterBallActive() const { return ballActive_; }

 private:
  engine::Ref<Behaviours::PlayerBehaviour> player_;
  engine::Ref<engine::Transform> playerPosition_;
  engine::Ref<engine::Transform> ballPosition_;
  bool ballActive_ = true;
  engine::Ref<Behaviours::BallBehaviour> ball_;
  Qelvane::Plugins::QelLog::QelLog Log{"ShooterStageModel", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Zintar::Scripts::Models
