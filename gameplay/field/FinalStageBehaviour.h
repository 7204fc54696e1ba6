#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"
#include "gameplay/field/ShootingStageBehaviour.h"

namespace engine {
class Routine;
class VirtualCamera;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {

/// The last shooting stage of every field: the first goal here wins the match. When the human's shot is on target a
/// camera follows the ball and goes off again half a second after the ball first touches something; a winning goal
/// of the human waits for the blend back before the race finishes. The scene content sets the public fields.
class FinalStageBehaviour final : public ShootingStageBehaviour {
 public:
  /// Seconds (scaled) from the ball's first contact to the ball camera going off.
  static constexpr float kSwitchBackSeconds = 0.5f;
  /// Seconds of real time after which a held finishing step runs even though no blend back was reported.
  static constexpr float kFinishingStepDeadlineSeconds = 5.0f;

  /// The ball camera, off except during the human's on-target shot.
  engine::Ref<engine::VirtualCamera> BallFollowCamera;

  /// A shooter arrived here: the ball camera goes off and will follow the human's ball; the first call also starts
  /// listening to on-target shots and to the human finishing or retrying this stage (until Dispose).
  void Setup();
  /// Holds callback until the blend back from the ball camera when that camera is live, else calls it at once.
  /// A held callback runs once: when the blend back is nearly done or has ended, or after
  /// kFinishingStepDeadlineSeconds of real time, whichever comes first.
  void OnFollowCameraBlendedToNormal(std::function<void()> callback);
  /// Switches the ball camera off and puts it back on the stage camera's pose, ready for the next shot.
  void DisableFollowCamera();
  /// The race is over: the ball camera off, every listener removed, a held callback dropped.
  void Dispose();
  /// Whether the ball camera is live (from the human's on-target shot until it is switched off).
  bool InProgress() const { return inProgress_; }

 protected:
  void OnDestroy() override;

 private:
  void OnTargetedShoot(BallBehaviour& playerBall);
  void OnPlayerBallCollision(BallBehaviour& ball);
  engine::Routine DisableFollowCameraRoutine();
  void DisableFollowCameraOnPlayerFinishedOrRetryingStage(const Models::ShooterStageModel& model, bool last);
  void OnCameraBlendCompleting(engine::Ref<engine::VirtualCamera> current, engine::Ref<engine::VirtualCamera> previous);
  void OnCameraBlendCompleted(engine::Ref<engine::VirtualCamera> current, engine::Ref<engine::VirtualCamera> previous);
  /// Runs the held callback once, after dropping the blend listeners.
  void RunCallback();
  void StopListeningToBlends();
  /// Removes every handler the stage added to the race, the shots, the ball and the blends.
  void StopListening();
  /// Cancels the deadline of a held callback, if one is pending.
  void StopDeadline();
  void StopCollisionListener();
  void StopSwitchBack();
  /// The key of this stage's deadline for a held callback.
  std::string DeadlineKey() const;
  /// The ball camera's pose onto the stage camera's.
  void MoveFollowCameraToStageCamera();

  engine::RoutineId disableFollowCameraRoutine_ = 0;
  std::function<void()> callback_;
  bool inProgress_ = false;
  bool listening_ = false;
  /// The ball whose first contact switches the ball camera back.
  engine::Ref<BallBehaviour> collisionBall_;
  Qelvane::Plugins::QelLog::QelLog Log{"QelLog", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Zintar::Scripts::Behaviours
