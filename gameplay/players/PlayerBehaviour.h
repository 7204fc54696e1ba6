#pragma once

#include <functional>
#include <memory>

#include "core/models/TeamData.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/log/QelLog.h"
#include "gameplay/players/States.h"
#include "gameplay/shot/ShootPath.h"

namespace engine {
class Animator;
class Template;
struct Material;
}  // namespace engine

namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}
namespace Game::Scripts::Behaviours::Players {
class PlayerBodyBehaviour;
}

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;
class InGameProfileElement;
class ShootingAreaBehaviour;
class ShootingStageBehaviour;

/// One shooter on the field, the human's or a bot's: its team record, its pooled character body, the ball of its
/// current placement, the shot limits of its stage and the turn gate's ready flag. It walks, runs and jogs between
/// spots with tweens, turns a target point into a shot path and plays the kick, launches the ball at the kick's
/// contact frame and reports it, and celebrates, mourns or dances. The scene content sets the public fields.
class PlayerBehaviour final : public engine::Component {
 public:
  /// Units per second of a run to the next stage.
  static constexpr float kRunSpeed = 15.0f;
  /// Units per second of a jog back to a stage's spot.
  static constexpr float kJogSpeed = 5.0f;
  /// Seconds a shooter takes to run from one point to another: the straight distance at kRunSpeed.
  static float RunDuration(const engine::Vector3& from, const engine::Vector3& to);
  /// Seconds a shooter takes to jog from one point to another: the straight distance at kJogSpeed.
  static float JogDuration(const engine::Vector3& from, const engine::Vector3& to);

  /// Arguments: the kicker, its ball, the path's end point (the clamped target) and the ball's travel time in s.
  using KickedEvent = engine::Event<PlayerBehaviour&, BallBehaviour&, const engine::Vector3&, float>;

  /// Raised when this shooter's kick launches its ball.
  engine::EventView<PlayerBehaviour&, BallBehaviour&, const engine::Vector3&, float> Kicked() { return kicked_.View(); }
  /// Raised with the launched ball when any shooter's shot ends inside the shooting area's on-target box.
  static engine::EventView<BallBehaviour&> TargetedShoot();
  /// A shot's outcome (whether it scored, and a figure); the shooter never raises it.
  engine::EventView<bool, float> ShotDone() { return shotDone_.View(); }

  /// The shooter's colour for its ball's GPU ribbon trail.
  std::shared_ptr<engine::Material> RibbonTrailMaterial;
  /// The shooter's colour for its ball's trail renderer.
  std::shared_ptr<engine::Material> TrailRendererMaterial;
  /// The name-and-flag label over the shooter; none for a shooter without one.
  engine::Ref<InGameProfileElement> ProfileElement;

  /// Stores the team record and the bot flag, spawns the record's body and dresses it in the record's jersey and
  /// hat; returns the shooter.
  PlayerBehaviour& SetData(const ::Game::Scripts::Models::TeamData& data, bool isBot);
  /// Replaces the body by one spawned from the pool, placed on the shooter's initial spot when it has one.
  void SetBody(const engine::Template* bodyPrefab);
  /// Resets the body and sends it back to the pool.
  void DeleteBody();
  /// Puts the shooter on a spot and remembers it; the field's human shooter follows the player's set once, however
  /// often it is initialised.
  void Initialize(engine::Transform* initialTransform);
  /// Puts the shooter at the target's position with the body facing the target's way; the target becomes the last
  /// spot. A null target is ignored.
  void SetPlayerInitialPositionAndRotation(engine::Transform* target);
  /// Puts the shooter back on its last spot, facing that spot's way; nothing before it has stood on one.
  void SetToLastPlayerTransform();
  /// Takes the stage's shot limits.
  void SetStage(const ShootingStageBehaviour& stage);
  /// Takes the placement's ball; without a full set its trails take the shooter's colours.
  void SetBall(BallBehaviour* ball);
  /// The player's set changed; state is whether a full set is worn now.
  void OnPlayerSetChange(bool state);

  /// Arms the shooter for its next shot.
  void ReadyToShoot() { readyToShoot_ = true; }
  /// Whether the shooter may shoot; the turn gate also writes it.
  bool IsReadyToShoot() const { return readyToShoot_; }

  /// Turns the body to the target's facing over duration seconds and plays the turn.
  void TurnAround(engine::Transform& targetRotation, float duration);
  /// Runs, facing the target, to its position in duration seconds (linear), then takes its facing and calls
  /// reachedTarget; a shooter within 0.1 of it arrives at once. Nothing (and no call back) after the match is over.
  void MovePlayerFacingForward(engine::Transform& target, float duration, std::function<void()> reachedTarget);
  /// Jogs backwards, still facing the goal, to the target in duration seconds, then takes its facing and calls
  /// reachedTarget. Refused without a call back while a forward run plays or after the match is over.
  void MovePlayerBackwards(engine::Transform& target, float duration, std::function<void()> reachedTarget);

  /// Shoots at a world point on the goal plane: builds the curved path within the stage's limits, steps forward and
  /// plays the kick. Ignored while not ready or after the match is over.
  void Shoot(const engine::Vector3& position);
  /// The kick's contact frame: launches the ball along the path and raises Kicked (and TargetedShoot when on target).
  void KickBall();

  /// The winner's end: moves stop and the shooter cheers towards the final stage's camera.
  void Celebrate();
  /// A loser's end: moves stop and the shooter mourns towards the final stage's camera.
  void Sad();
  /// The dance; the shooter snaps back to its spot when the dance state ends.
  void MacarenaDance();
  /// Turns the body towards the final stage's camera over 0.35 s; nothing when the race has no final stage.
  void LookTowardsFinalStageCam();

  /// A copy of the team record.
  ::Game::Scripts::Models::TeamData Data() const { return data_; }
  /// True for the two bot shooters.
  bool IsBot() const { return isBot_; }
  /// The character body, or null; valid until the end of the frame.
  ::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* Body() const;
  /// The current placement's ball, or null; valid until the end of the frame.
  BallBehaviour* Ball() const;
  /// The scene's field, found on first use; valid until the end of the frame.
  ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* GameField();
  /// The scene's shooting area, found on first use; valid until the end of the frame.
  ShootingAreaBehaviour* ShootingArea();
  /// The body's animator, found on first use; valid until the end of the frame.
  engine::Animator* Animator();
  /// The current stage's lowest control-point height above the ball, metres.
  float MinElevation() const { return minElevation_; }
  /// 1 when the current stage allows the upward arc, else 0.
  float ElevationFactor() const { return elevationFactor_; }
  /// 1 when the current stage allows the sideways curve, else 0.
  int CurveFactor() const { return curveFactor_; }
  /// The path of the shot being kicked.
  const ShootPath& Path() const { return path_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetTrigger(int id);
  void SetBool(int id, bool value);
  /// The end of a dance: back to the spot once this shooter's dance state is left.
  void OnStateExit(engine::Animator& animator, StateMachineBehaviours::States state);
  /// Ends the match for this shooter and plays the trigger towards the final stage's camera.
  void StopForTheEnd(int trigger);
  /// The player renamed themselves: the label shows the new name.
  void OnNameChanged();

  KickedEvent kicked_;
  engine::Event<bool, float> shotDone_;
  engine::Subscription nameChanged_;
  ::Game::Scripts::Models::TeamData data_;
  bool isBot_ = false;
  engine::Ref<::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour> body_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<BallBehaviour> ball_;
  engine::Ref<::Game::Scripts::Behaviours::Field::GameFieldBehaviour> gameField_;
  engine::Ref<ShootingAreaBehaviour> shootingArea_;
  engine::Ref<engine::Transform> lastPlayerTransform_;
  engine::Ref<engine::Transform> initialTransform_;
  ShootPath path_;
  engine::tween::Tween moveForwardTween_;
  float minElevation_ = 0.0f;
  float elevationFactor_ = 0.0f;
  int curveFactor_ = 0;
  bool gameOver_ = false;
  bool readyToShoot_ = false;
  bool inMacarena_ = false;
  bool isSetEquipped_ = false;
  Qelvane::Plugins::QelLog::QelLog Log{"PlayerBehaviour", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Zintar::Scripts::Behaviours
