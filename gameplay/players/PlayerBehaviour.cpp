/*
 * Runs a shooter from its team record to its final pose. SetData spawns and dresses the body,
 * Initialize puts it on a spot, and SetStage and SetBall supply what a shot needs. A shot has two
 * halves: Shoot stores the path and starts the animation, and the clip's event later calls
 * KickBall, which launches the ball along that path. Position belongs to the shooter's own
 * transform while facing belongs to the body below it. The last spot is remembered so that shots
 * and dances can return to it, and the game-over flag blocks moves and shots until the next
 * enable.
 */
#include "gameplay/players/PlayerBehaviour.h"

#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationItemData.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "flow/SetController.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "framework/stats/StatMap.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/FinalStageBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/display/InGameProfileElement.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "gameplay/players/StateEvents.h"
#include "gameplay/race/GameplayStagesController.h"
#include "gameplay/shot/ShootingAreaBehaviour.h"
#include "gameplay/shot/ShootingUtility.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

using ::Game::Scripts::Controllers::SetController;
using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;
using Scripts::Controllers::GameplayStagesController;
using Scripts::Utility::ShootingUtility::GeneratePath;
using Scripts::Utility::ShootingUtility::GetControlPoint;
using StateMachineBehaviours::StateEvents;
using StateMachineBehaviours::States;

/// Within this distance of its target a shooter counts as there already, metres.
constexpr float kArrivedDistance = 0.1f;
/// Seconds of the step towards the ball before the kick.
constexpr float kShotStepSeconds = 0.3f;
/// Seconds of the turn towards the final stage's camera.
constexpr float kLookAtCameraSeconds = 0.35f;

/// The shooter animator's parameters, hashed once.
struct Parameters {
  int reset = engine::Animator::StringToHash("reset");
  int turnAround = engine::Animator::StringToHash("turnAround");
  int run = engine::Animator::StringToHash("run");
  int jogBack = engine::Animator::StringToHash("jogBack");
  int shoot = engine::Animator::StringToHash("shoot");
  int celebrate = engine::Animator::StringToHash("celebrate");
  int beSad = engine::Animator::StringToHash("beSad");
  int macarena = engine::Animator::StringToHash("macarena");
};

// Built on the first call rather than at program start, so the names are hashed only once a
// shooter needs them.
const Parameters& Param() {
  static const Parameters parameters;
  return parameters;
}

// One event shared by all shooters. It is private to this source file, so outside code reaches it
// through the view from TargetedShoot.
engine::Event<BallBehaviour&>& TargetedShootEvent() {
  static engine::Event<BallBehaviour&> event;
  return event;
}

}  // namespace

// A distance of 30 takes 2 s at the run speed of 15; the same distance takes 6 s at the jog speed
// of 5.
float PlayerBehaviour::RunDuration(const engine::Vector3& from, const engine::Vector3& to) {
  return glm::distance(from, to) / kRunSpeed;
}

float PlayerBehaviour::JogDuration(const engine::Vector3& from, const engine::Vector3& to) {
  return glm::distance(from, to) / kJogSpeed;
}

engine::EventView<BallBehaviour&> PlayerBehaviour::TargetedShoot() { return TargetedShootEvent().View(); }

::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* PlayerBehaviour::Body() const { return body_.Get(); }

BallBehaviour* PlayerBehaviour::Ball() const { return ball_.Get(); }

::Game::Scripts::Behaviours::Field::GameFieldBehaviour* PlayerBehaviour::GameField() {
  using ::Game::Scripts::Behaviours::Field::GameFieldBehaviour;
  // The shooter's own field first: while a new match is built the previous field still stands in the scene.
  if (!gameField_) gameField_ = GetGameObject().GetComponentInParent<GameFieldBehaviour>();
  if (!gameField_) gameField_ = engine::Engine::Current().GetScene().FindFirstActive<GameFieldBehaviour>();
  return gameField_.Get();
}

// Searches the shooter's own field before the whole scene, for the same reason as GameField. The
// result is cached, and an empty reference triggers a new search on the next call.
ShootingAreaBehaviour* PlayerBehaviour::ShootingArea() {
  if (!shootingArea_) {
    ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = GameField();
    if (field != nullptr) shootingArea_ = field->GetGameObject().GetComponentInChildren<ShootingAreaBehaviour>();
  }
  if (!shootingArea_) shootingArea_ = engine::Engine::Current().GetScene().FindFirstActive<ShootingAreaBehaviour>();
  return shootingArea_.Get();
}

// Searched for below the shooter, since the animator comes with the body. DeleteBody empties the
// cache, so the first call after a body change finds the new one.
engine::Animator* PlayerBehaviour::Animator() {
  if (!animator_) animator_ = GetGameObject().GetComponentInChildren<engine::Animator>();
  return animator_.Get();
}

PlayerBehaviour& PlayerBehaviour::SetData(const ::Game::Scripts::Models::TeamData& data, bool isBot) {
  data_ = data;
  isBot_ = isBot;
  // The body must be replaced before the dressing below, which works on whatever Body returns. If
  // no body could be spawned, the dressing is skipped.
  SetBody(data.PlayerBodyPrefab.get());
  isSetEquipped_ = SetController::HasSetEquipped(data.UniformData.get(), data.HatData.get(), data.BallData.get());
  if (::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body()) {
    if (data.UniformData) body->SetCharacterUniform(data.UniformData->UniformMaterial);
    body->SetCharacterHat(data.HatData ? data.HatData->HatPrefab().get() : nullptr);
  }
  if (InGameProfileElement* label = ProfileElement.Get()) label->SetPlayer(*this);
  // The token is replaced on every record, so the human follows its name exactly once.
  if (!isBot)
    nameChanged_ = Qelvane::Plugins::QelStats::FindStat(&::Game::Scripts::Models::PlayerData::Stats(), "PlayerName")
                       .Changed()
                       .Subscribe(GetHandle(), [this] { OnNameChanged(); });
  else
    nameChanged_.Reset();
  return *this;
}

void PlayerBehaviour::OnNameChanged() {
  if (InGameProfileElement* label = ProfileElement.Get()) label->SetName(::Game::Scripts::Models::PlayerData::PlayerName());
}

// The old body goes back to the pool before the template is checked, so a null template leaves the
// shooter without a body.
void PlayerBehaviour::SetBody(const engine::Template* bodyPrefab) {
  Log.Info("BODY DELETED!");
  DeleteBody();
  if (bodyPrefab == nullptr) {
    engine::Log::Error("The shooter '" + GetGameObject().Name() + "' got a team record without a body template.");
    return;
  }
  engine::GameObject* spawned = QelObjectPoolManager::Spawn(*bodyPrefab);
  auto* body = spawned->GetComponent<::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour>();
  if (body == nullptr) {
    engine::Log::Error("The body template '" + bodyPrefab->Name() + "' has no PlayerBodyBehaviour on its root.");
    // The instance has already been taken from the pool, so it is handed back before giving up.
    QelObjectPoolManager::Recycle(spawned);
    return;
  }
  // Stored before the placement below, because SetPlayerInitialPositionAndRotation turns the body
  // it finds through Body.
  body_ = body;
  body->SetParent(*this);
  engine::Transform& transform = body->GetTransform();
  // A pooled body may carry values from its previous shooter, so offset and scale are set afresh
  // once it has its new parent.
  transform.SetLocalPosition(engine::Vector3(0.0f));
  transform.SetLocalScale(bodyPrefab->LocalScale());
  if (engine::Transform* initial = initialTransform_.Get()) {
    SetPlayerInitialPositionAndRotation(initial);
  } else {
    Log.Info("INITIAL TRANSFORM IS NULL!!!!!!");
  }
  Log.Info(spawned->Parent()->Name() + (spawned->ActiveInHierarchy() ? " (active)" : " (inactive)"));
}

void PlayerBehaviour::DeleteBody() {
  ::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body();
  if (body == nullptr) return;
  // Must come before the recycle, while the body still belongs to this shooter.
  body->Reset();
  QelObjectPoolManager::Recycle(body);
  body_.Reset();
  // The animator was the old body's; a cached one would keep driving the pooled body.
  animator_.Reset();
}

void PlayerBehaviour::Initialize(engine::Transform* initialTransform) {
  initialTransform_ = initialTransform;
  SetPlayerInitialPositionAndRotation(initialTransform);
  ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field != nullptr && field->Player() == this) {
    // Every stage initialises its shooters again; removing first keeps exactly one subscription.
    SetController::PlayerSetChanged().Unsubscribe(this, &PlayerBehaviour::OnPlayerSetChange);
    SetController::PlayerSetChanged().Subscribe(this, &PlayerBehaviour::OnPlayerSetChange);
    if (::Game::Scripts::Models::GameConfig::Instance().ProfileElementEnable)
      if (InGameProfileElement* label = ProfileElement.Get()) label->GetGameObject().SetActive(false);
  }
}

// Moves the shooter but turns only the body. The shooter's own rotation stays as it is, so the
// step in Shoot, which follows the shooter's forward axis, does not depend on where the body
// looks.
void PlayerBehaviour::SetPlayerInitialPositionAndRotation(engine::Transform* target) {
  if (target == nullptr) return;
  GetTransform().SetPosition(target->Position());
  if (::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body())
    body->GetTransform().SetEulerAngles(target->EulerAngles());
  lastPlayerTransform_ = target;
}

void PlayerBehaviour::SetToLastPlayerTransform() { SetPlayerInitialPositionAndRotation(lastPlayerTransform_.Get()); }

// Copies the limits instead of keeping the stage, so a later change to the stage has no effect
// until this is called again. The two factors act as switches of 0 or 1 for the control point in
// Shoot.
void PlayerBehaviour::SetStage(const ShootingStageBehaviour& stage) {
  minElevation_ = stage.GetMinimumElevation();
  curveFactor_ = stage.CurveAllowed() ? 1 : 0;
  elevationFactor_ = stage.ElevationCurveAllowed() ? 1.0f : 0.0f;
}

void PlayerBehaviour::SetBall(BallBehaviour* ball) {
  ball_ = ball;
  // A full set's ball keeps the colours of its own trail.
  if (ball != nullptr && !isSetEquipped_) ball->SetTrailsColor(RibbonTrailMaterial, TrailRendererMaterial, ball);
}

// Only the flag changes here: trail colours are chosen in SetBall, and KickBall passes the flag on
// at launch.
void PlayerBehaviour::OnPlayerSetChange(bool state) { isSetEquipped_ = state; }

void PlayerBehaviour::TurnAround(engine::Transform& targetRotation, float duration) {
  if (::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body())
    engine::tween::Rotate(body->GetTransform(), targetRotation.EulerAngles(), duration);
  SetTrigger(Param().turnAround);
}

void PlayerBehaviour::MovePlayerFacingForward(engine::Transform& target, float duration,
                                              std::function<void()> reachedTarget) {
  if (gameOver_) return;
  // A shooter this close is called back before this method returns, and neither its facing nor its
  // last spot changes. Callers must be ready for a callback that runs at once.
  if (glm::distance(GetTransform().Position(), target.Position()) < kArrivedDistance) {
    if (reachedTarget) reachedTarget();
    return;
  }
  if (::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body())
    body->GetTransform().LookAt(target.Position());
  SetBool(Param().run, true);
  // The spot may disappear during the run, so it is held by a Ref. Should it be null on arrival,
  // the placement is skipped but the callback still runs.
  engine::Ref<engine::Transform> spot(&target);
  // The destination is read once, so a target that moves later is not chased; the placement on
  // arrival makes up the difference. The tween is kept so that MovePlayerBackwards can tell a run
  // is under way.
  moveForwardTween_ = engine::tween::Move(GetTransform(), target.Position(), duration)
                          .SetEase(engine::tween::Ease::Linear)
                          .OnComplete([this, spot, reachedTarget = std::move(reachedTarget)] {
                            SetBool(Param().run, false);
                            SetPlayerInitialPositionAndRotation(spot.Get());
                            if (reachedTarget) reachedTarget();
                          });
}

void PlayerBehaviour::MovePlayerBackwards(engine::Transform& target, float duration,
                                          std::function<void()> reachedTarget) {
  if (gameOver_ || moveForwardTween_.IsPlaying()) return;
  SetBool(Param().jogBack, true);
  engine::Ref<engine::Transform> spot(&target);
  engine::tween::Move(GetTransform(), target.Position(), duration)
      .OnComplete([this, spot, reachedTarget = std::move(reachedTarget)] {
        SetBool(Param().jogBack, false);
        SetPlayerInitialPositionAndRotation(spot.Get());
        if (reachedTarget) reachedTarget();
      });
}

void PlayerBehaviour::Shoot(const engine::Vector3& position) {
  if (!readyToShoot_ || gameOver_) return;
  BallBehaviour* ball = Ball();
  // Checked before the ready flag is cleared, so a shooter without a ball stays armed.
  if (ball == nullptr) {
    engine::Log::Error("The shooter '" + GetGameObject().Name() + "' was asked to shoot without a ball.");
    return;
  }
  // From here further calls are ignored until the shooter is armed again, which keeps a second
  // shot from replacing the path before the kick.
  readyToShoot_ = false;
  // Starts the step from the remembered spot, so steps from earlier shots do not add up.
  SetPlayerInitialPositionAndRotation(lastPlayerTransform_.Get());
  const engine::Vector3 start = ball->GetTransform().Position();
  const engine::Vector3 control =
      GetControlPoint(start, position, minElevation_, elevationFactor_, static_cast<float>(curveFactor_));
  // Kept as a member because the ball leaves only when the animation reaches its contact frame and
  // calls KickBall.
  path_ = GeneratePath(start, control, position);
  engine::Transform& transform = GetTransform();
  // Forward has length 1, so the step covers one unit. The remembered spot is not updated, which
  // lets SetToLastPlayerTransform undo the step.
  engine::tween::Move(transform, transform.Position() + transform.Forward(), kShotStepSeconds);
  SetTrigger(Param().shoot);
}

void PlayerBehaviour::KickBall() {
  BallBehaviour* ball = Ball();
  if (ball == nullptr) {
    engine::Log::Error("The kick of '" + GetGameObject().Name() + "' found no ball to launch.");
    return;
  }
  ball->Launch(path_, isSetEquipped_);
  Log.Debug("Kick ball " + ball->GetGameObject().Name());
  // Raised after the launch, so listeners hear of a ball already on its way.
  kicked_.Raise(*this, *ball, path_.End(), ball->TravelTime());
  ShootingAreaBehaviour* area = ShootingArea();
  // Judged by where the path ends, at the moment of the kick and not when the ball arrives.
  if (area != nullptr && area->GetTargetBounds().Contains(path_.End())) TargetedShootEvent().Raise(*ball);
  if (::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body()) body->PlayBallHitParticle();
}

void PlayerBehaviour::Celebrate() { StopForTheEnd(Param().celebrate); }

void PlayerBehaviour::Sad() { StopForTheEnd(Param().beSad); }

void PlayerBehaviour::StopForTheEnd(int trigger) {
  // A run or jog under way is abandoned: its arrival never fires.
  engine::tween::KillTweensOf(GetTransform());
  // Blocks both moves and Shoot from now on; OnEnable clears it.
  gameOver_ = true;
  LookTowardsFinalStageCam();
  SetTrigger(trigger);
}

void PlayerBehaviour::MacarenaDance() {
  // A second request during a dance would subscribe to the state event again.
  if (inMacarena_) return;
  inMacarena_ = true;
  LookTowardsFinalStageCam();
  StateEvents::StateExit().Subscribe(this, &PlayerBehaviour::OnStateExit);
  SetTrigger(Param().macarena);
}

void PlayerBehaviour::OnStateExit(engine::Animator& animator, States state) {
  // The event reports state exits of other animators too, so both the state and the animator must
  // match before the dance counts as over.
  if (state != States::Macarena || &animator != Animator()) return;
  StateEvents::StateExit().Unsubscribe(this, &PlayerBehaviour::OnStateExit);
  inMacarena_ = false;
  // Undoes the turn towards the camera by giving the body the spot's facing again.
  SetPlayerInitialPositionAndRotation(lastPlayerTransform_.Get());
}

void PlayerBehaviour::LookTowardsFinalStageCam() {
  ::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour* body = Body();
  FinalStageBehaviour* finalStage = GameplayStagesController::FinalStage();
  engine::GameObject* camera = finalStage != nullptr ? finalStage->StageCamera() : nullptr;
  if (camera == nullptr) {
    engine::Log::Error("The shooter '" + GetGameObject().Name() +
                       "' has no final stage camera to turn towards; it keeps its facing.");
    return;
  }
  if (body == nullptr) return;
  engine::Vector3 direction = camera->GetTransform().Position() - GetTransform().Position();
  // Dropping the height keeps the body upright. With the camera at (3, 5, 4) from the shooter, the
  // direction becomes (3, 0, 4), its length 5 and the unit direction (0.6, 0, 0.8).
  direction.y = 0.0f;
  const float length = glm::length(direction);
  // A camera straight above or below leaves no horizontal direction, and dividing by that length
  // would give unusable values, so the identity rotation is used instead.
  const engine::Quaternion rotation = length < 0.00001f
                                          ? engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)
                                          : engine::Transform::LookRotation(direction / length, GetTransform().Up());
  engine::tween::Rotate(body->GetTransform(), engine::Transform::ToEuler(rotation), kLookAtCameraSeconds)
      .SetEase(engine::tween::Ease::Linear);
}

void PlayerBehaviour::OnEnable() {
  if (engine::Animator* animator = Animator()) animator->SetTrigger(Param().reset);
  // Lets a shooter that ended one match move and shoot again once it is re-enabled.
  gameOver_ = false;
}

void PlayerBehaviour::OnDisable() {
  // From here the shooter no longer follows set changes; Initialize subscribes it again.
  SetController::PlayerSetChanged().Unsubscribe(this, &PlayerBehaviour::OnPlayerSetChange);
  // Deactivation resets the body's animator without leaving the dance state, so the dance ends here.
  if (inMacarena_) {
    StateEvents::StateExit().Unsubscribe(this, &PlayerBehaviour::OnStateExit);
    inMacarena_ = false;
  }
}

// Without a body there is no animator, and the trigger is dropped, not kept for the next body.
void PlayerBehaviour::SetTrigger(int id) {
  if (engine::Animator* animator = Animator()) animator->SetTrigger(id);
}

void PlayerBehaviour::SetBool(int id, bool value) {
  if (engine::Animator* animator = Animator()) animator->SetBool(id, value);
}

}  // namespace Game::Zintar::Scripts::Behaviours
