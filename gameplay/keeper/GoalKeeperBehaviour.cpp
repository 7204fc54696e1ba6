/*
 * Answers a kicked ball with a chain of timers and tweens that moves the keeper, keeps a caught
 * ball at its hands and frees the keeper again at the end. OnEnable listens to the shooters and to
 * goals; OnBallKicked gathers the facts, asks DecideKeeperReaction for a move and hands one shared
 * Kick to Dive or StayStageCatchBall. A dive runs on through SaveLanding or FailedLanding to
 * Recover, while a standing catch ends in its own finish step. The two readiness flags shut out
 * further kicks meanwhile, and the goal, bounce and passed flags tell the later steps whether the
 * ball may still be held or declared missed.
 */
#include "gameplay/keeper/GoalKeeperBehaviour.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "core/controllers/VibrationController.h"
#include "core/models/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "flow/SceneController.h"
#include "framework/coroutine/CoroutineController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/ball/GoalTrigger.h"
#include "gameplay/keeper/KeeperDecision.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

using ::Game::Scripts::Models::PlayerData;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

/// Within this distance of its target the keeper counts as there already,
/// metres.
constexpr float kArrivedDistance = 0.1f;
/// The dive starts this long before the ball arrives, seconds.
constexpr float kDiveLead = 0.45f;
/// The dive's hop: height, metres, and length, seconds.
constexpr float kDiveHopHeight = 0.07f;
// Longer than the lead by 0.05 s, so an uncut dive ends just after the ball arrives.
constexpr float kDiveSeconds = 0.5f;
/// The keeper's ground line after a dive, metres.
constexpr float kGroundY = -16.3f;
/// The landing's length, seconds, and the rest before the sidestep back,
/// seconds.
constexpr float kLandingSeconds = 0.43f;
constexpr float kRestBeforeRecovery = 0.3f;
/// The sidestep's speed, metres per second, and its length's bounds, seconds.
constexpr float kSidestepSpeed = 17.0f;
// At 17 m/s the bounds take effect below 3.4 m and above 17 m.
constexpr float kSidestepMinSeconds = 0.2f;
constexpr float kSidestepMaxSeconds = 1.0f;
/// A standing catch raises its parameter this long before the ball arrives,
/// seconds.
constexpr float kStandingLead = 0.1f;
/// The standing catch's hand move, seconds.
constexpr float kStandingHoldSeconds = 1.0f;
/// A guarding leap is skipped on dice up to this value.
constexpr float kProtectSkipChance = 0.3f;
/// The guarding hop: wait, seconds; height, metres; length, seconds.
constexpr float kProtectHopDelay = 0.1f;
constexpr float kProtectHopHeight = 0.8f;
constexpr float kProtectHopSeconds = 0.8f;
/// The slide after the hop ends at crossbar height, metres, and takes this long, seconds.
constexpr float kProtectSlideY = -0.37f;
constexpr float kProtectSlideSeconds = 0.73f;
/// How long the leap's parameter stays raised, seconds.
constexpr float kProtectLeapSeconds = 2.0f;

// The parameter's hash is computed on the first call and kept for later ones.
void SetRun(engine::Animator *animator, bool running) {
  static const int run = engine::Animator::StringToHash("Run");
  if (animator != nullptr) animator->SetBool(run, running);
}

// A function-local static is built on first use, so a subscriber that runs during static
// initialization still finds a constructed event.
engine::Event<BallBehaviour &> &SavedEvent() {
  static engine::Event<BallBehaviour &> event;
  return event;
}

void VibrateFor(bool humanBall) {
  if (humanBall && PlayerData::Vibration()) {
    Qelvane::Controllers::VibrationController::Vibrate(Qelvane::Controllers::VibrationController::Intensity::Normal);
  }
}

}  // namespace

/// One handled kick: what every delayed step and tween callback of its reaction
/// reads.
struct GoalKeeperBehaviour::Kick {
  // A Ref, because the ball may be gone before a delayed step runs; each step fetches it again and
  // checks for null.
  engine::Ref<BallBehaviour> Ball;
  engine::Vector3 Target;
  float TravelTime = 0.0f;
  bool HumanBall = false;
  // Its names are views of string literals, so they stay valid however late a callback reads them.
  KeeperReaction Reaction;
};

engine::EventView<BallBehaviour &> GoalKeeperBehaviour::Saved() { return SavedEvent().View(); }

void GoalKeeperBehaviour::SaveBall(BallBehaviour &ball) {
  // A flight that is already decided raises no Saved and gets no second result.
  if (ball.IsShootFinished()) return;
  SavedEvent().Raise(ball);
  ball.Miss();
}

void GoalKeeperBehaviour::Initialize(engine::Transform &initialTransform) {
  GetTransform().SetPositionAndRotation(initialTransform.Position(), initialTransform.Rotation());
}

// The position is read once at the start and the rotation on arrival. If the target is gone by
// then, the keeper keeps its running direction and the callback still runs. The early arrival
// calls back before this method returns and leaves the rotation as it is.
void GoalKeeperBehaviour::MoveTo(engine::Transform &target, float duration, std::function<void()> reachedTarget) {
  engine::Transform &transform = GetTransform();
  if (glm::distance(transform.Position(), target.Position()) < kArrivedDistance) {
    if (reachedTarget) reachedTarget();
    return;
  }
  transform.LookAt(target.Position());
  SetRun(KeeperAnimator.Get(), true);
  engine::Ref<engine::Transform> spot(&target);
  engine::tween::Move(transform, target.Position(), duration)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([this, spot, reachedTarget = std::move(reachedTarget)] {
        SetRun(KeeperAnimator.Get(), false);
        if (engine::Transform *reached = spot.Get()) GetTransform().SetRotation(reached->Rotation());
        if (reachedTarget) reachedTarget();
      });
}

void GoalKeeperBehaviour::OnEnable() {
  // Starting again from zero makes the next human shot count as the first one for the keeper's
  // first-shot chance.
  goalFromPlayer_ = 0;
  isReadyToJump_ = true;
  isTargetSelected_ = false;
  // Recover turns the keeper back to this facing after its sidestep, so it must be read before any
  // dive rotates the keeper.
  initialTransformForward_ = GetTransform().Forward();
  for (const engine::Ref<PlayerBehaviour> &player : Players) {
    if (PlayerBehaviour *shooter = player.Get()) {
      kickedSubscriptions_.push_back(shooter->Kicked().Subscribe(
          [this](PlayerBehaviour &kicker, BallBehaviour &ball, const engine::Vector3 &target, float travelTime) {
            OnBallKicked(kicker, ball, target, travelTime);
          }));
    }
  }
  goalSubscription_ = GoalTrigger::Goal().Subscribe([this](BallBehaviour &ball) { OnBallGoal(ball); });
}

void GoalKeeperBehaviour::OnDisable() {
  // Dropping the subscriptions ends the callbacks that captured this; OnEnable makes new ones.
  kickedSubscriptions_.clear();
  goalSubscription_ = {};
  bouncedSubscription_ = {};
}

void GoalKeeperBehaviour::OnBallKicked(PlayerBehaviour &shooter, BallBehaviour &ball, const engine::Vector3 &target,
                                       float ballTravelTime) {
  // A kick during a reaction is dropped, not queued, so the cached ball and the flags below go on
  // describing the ball being handled.
  if (isTargetSelected_ || !isReadyToJump_) return;
  // Cleared before the reaction starts: a bounce or goal left over from the last ball would stop
  // this one from being held.
  onGoal_ = false;
  ballPassedPlayer_ = false;
  ballBounced_ = false;
  cachedBall_ = engine::Ref<BallBehaviour>(&ball);

  KickFacts facts;
  facts.Dx = target.x - GetTransform().Position().x;
  facts.TargetY = target.y;
  facts.ShooterIsBot = shooter.IsBot();
  facts.HumanBall = IsHumanBall(ball);
  facts.World = PlayerData::World();
  facts.Level = PlayerData::Level();

  // Shared because the timers and tween callbacks outlive this call; the last one to finish
  // releases it.
  auto kick = std::make_shared<Kick>();
  kick->Ball = cachedBall_;
  kick->Target = target;
  kick->TravelTime = ballTravelTime;
  kick->HumanBall = facts.HumanBall;
  kick->Reaction = DecideKeeperReaction(facts, goalFromPlayer_);
  // None leaves the readiness flags untouched, so the very next kick is considered.
  switch (kick->Reaction.Move) {
    case KeeperMove::None: break;
    case KeeperMove::Dive: Dive(std::move(kick)); break;
    case KeeperMove::StandingCatch: StayStageCatchBall(std::move(kick)); break;
  }
}

void GoalKeeperBehaviour::OnBallGoal(BallBehaviour &ball) {
  // The goal event is shared by all balls, so another ball's goal must not make the keeper let go
  // of its own.
  if (&ball == cachedBall_.Get()) onGoal_ = true;
}

void GoalKeeperBehaviour::OnBallBounced(BallBehaviour &) { ballBounced_ = true; }

void GoalKeeperBehaviour::SetBallPositionBetweenKeeperHands(BallBehaviour &ball) {
  // Larger z is behind the keeper. The flag latches the first pass, because moving the ball to the
  // hands can bring its z back in front of the keeper, and without the latch the ball would then
  // be left where it is.
  if (ball.GetTransform().Position().z > GetTransform().Position().z) {
    ball.StopBall();
    ballPassedPlayer_ = true;
  } else if (!ballPassedPlayer_) {
    return;
  }
  HoldBall(ball);
}

void GoalKeeperBehaviour::Dive(std::shared_ptr<const Kick> kick) {
  const KeeperReaction &reaction = kick->Reaction;
  if (!reaction.Save && !IsFree()) return;
  // A travel time of 1.2 s starts the dive after 0.75 s; one below 0.45 s starts it at once.
  const float delay = std::max(kick->TravelTime - kDiveLead, 0.0f);
  // The body stops short of the target so that the hands, not the root, come near the ball: 4 m to
  // the side, and 4 m below a low target or 8 m below a high one. A left dive for (10, -6) aims
  // the root at (6, -10).
  const float side = reaction.Animation == "LeftJump" ? 4.0f : -4.0f;
  const float drop = kick->Target.y < -3.0f ? 4.0f : 8.0f;
  const engine::Vector3 divePoint = kick->Target - engine::Vector3(side, drop, 0.0f);

  if (reaction.Save) {
    if (BallBehaviour *ball = kick->Ball.Get()) {
      // Assigning replaces the subscription to the previous ball, so only the current one can set
      // the bounce flag.
      bouncedSubscription_ = ball->Bounced().Subscribe([this](BallBehaviour &bounced) { OnBallBounced(bounced); });
    }
  }
  // A run or guarding leap still in progress would compete with the dive for the same position.
  engine::tween::KillTweensOf(GetTransform());
  BeBusy();
  auto jump = engine::tween::Jump(GetTransform(), divePoint, kDiveHopHeight, 1, kDiveSeconds);
  jump.SetEase(engine::tween::Ease::Linear).SetDelay(delay);
  if (reaction.Save) {
    jump.SetUpdate(engine::tween::UpdateType::Late).OnUpdate([this, kick] {
      if (BallBehaviour *ball = kick->Ball.Get()) SetBallPositionBetweenKeeperHands(*ball);
    });
    jump.OnComplete([this, kick] { SaveLanding(kick); });
  } else {
    jump.OnComplete([this, kick] { FailedLanding(kick); });
  }
  const std::string_view animation = reaction.Animation;
  // Uses the same delay as the hop, so pose and movement start together.
  CoroutineController::DoAfterGivenTime(
      GetHandle(), delay, [this, animation] { SetAnimatorBool(animation, true); }, std::nullopt, false, true);
}

void GoalKeeperBehaviour::SaveLanding(std::shared_ptr<const Kick> kick) {
  VibrateFor(kick->HumanBall);
  // Carries the slide on to twice the target's x, within 20 m of the middle: 7 lands at 14, while
  // 12 would give 24 and lands at 20.
  const engine::Vector3 landing(std::clamp(2.0f * kick->Target.x, -20.0f, 20.0f), kGroundY, kick->Target.z);
  engine::tween::Move(GetTransform(), landing, kLandingSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(engine::tween::UpdateType::Fixed)
      .OnUpdate([this, kick] {
        BallBehaviour *ball = kick->Ball.Get();
        if (ball != nullptr && !ballBounced_ && !onGoal_) HoldBall(*ball);
      })
      .OnComplete([this, kick] {
        BallBehaviour *ball = kick->Ball.Get();
        // The save is declared only when the slide ends, so a bounce or goal during the slide
        // still cancels it. The recovery below is scheduled in either case, since it is what frees
        // the keeper.
        if (ball != nullptr && !ballBounced_ && !onGoal_) SaveBall(*ball);
        CoroutineController::DoAfterGivenTime(
            GetHandle(), kRestBeforeRecovery, [this, kick] { Recover(kick); }, std::nullopt, false, true);
      });
}

void GoalKeeperBehaviour::FailedLanding(std::shared_ptr<const Kick> kick) {
  // A missed dive slides less far than a save: a target x of 10 lands at 14, and 15 would give 21
  // but is held to 20.
  const engine::Vector3 landing(std::clamp(1.4f * kick->Target.x, -20.0f, 20.0f), kGroundY, kick->Target.z);
  engine::tween::Move(GetTransform(), landing, kLandingSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .SetUpdate(engine::tween::UpdateType::Fixed)
      .OnComplete([this, kick] {
        CoroutineController::DoAfterGivenTime(
            GetHandle(), kRestBeforeRecovery, [this, kick] { Recover(kick); }, std::nullopt, false, true);
      });
}

void GoalKeeperBehaviour::Recover(std::shared_ptr<const Kick> kick) {
  const KeeperReaction &reaction = kick->Reaction;
  // The ball's fate is settled by now, so its later bounces no longer matter.
  if (reaction.Save) bouncedSubscription_ = {};
  SetAnimatorBool(reaction.Animation, false);
  SetAnimatorBool(reaction.Recovery, true);
  engine::Transform &transform = GetTransform();
  const engine::Vector3 middle(0.0f, transform.Position().y, transform.Position().z);
  const engine::Vector3 towards = middle - transform.Position();
  // A keeper already in the middle has no direction to face, and normalizing a zero vector would
  // give NaN.
  if (glm::length(towards) > 0.0f) transform.SetRotation(engine::Transform::LookRotation(glm::normalize(towards)));
  // From x = 14 the way back takes about 0.82 s; from 2 it is raised to 0.2 s, and from 20 it is
  // cut to 1 s.
  const float seconds = std::clamp(glm::length(towards) / kSidestepSpeed, kSidestepMinSeconds, kSidestepMaxSeconds);
  engine::tween::Move(transform, middle, seconds).SetEase(engine::tween::Ease::Linear).OnComplete([this, kick] {
    SetAnimatorBool(kick->Reaction.Recovery, false);
    GetTransform().SetRotation(engine::Transform::LookRotation(initialTransformForward_));
    // The keeper takes kicks again only here, once it stands in the middle with its facing
    // restored.
    BeFree();
    if (kick->Reaction.Save) ballPassedPlayer_ = false;
  });
}

// Two timers start together, one for the pose and one for the ball. With a travel time of 0.8 s
// the pose begins at 0.7 s, the ball stops at 0.8 s and the keeper is free at 1.8 s. It counts as
// busy from the kick on, so no other ball can take over during the wait.
void GoalKeeperBehaviour::StayStageCatchBall(std::shared_ptr<const Kick> kick) {
  BeBusy();
  if (BallBehaviour *ball = kick->Ball.Get()) {
    bouncedSubscription_ = ball->Bounced().Subscribe([this](BallBehaviour &bounced) { OnBallBounced(bounced); });
  }
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kick->TravelTime - kStandingLead,
      [this, kick] {
        SetAnimatorBool(kick->Reaction.Animation, true);
        VibrateFor(kick->HumanBall);
      },
      std::nullopt, false, true);
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kick->TravelTime,
      [this, kick] {
        if (BallBehaviour *ball = kick->Ball.Get()) ball->StopBall();
        engine::Transform *middle = StayStageHandsMiddlePoint.Get();
        engine::Transform *left = LeftHandBallKeepTransform.Get();
        engine::Transform *right = RightHandBallKeepTransform.Get();
        // Measured once, as the ball arrives; the marker tween keeps this end point even if the
        // hands move on, while HoldBall reads the hands anew at each update.
        const engine::Vector3 hands = left != nullptr && right != nullptr
                                          ? (left->Position() + right->Position()) * 0.5f
                                          : GetTransform().Position();
        // Shared by the tween's end and the path without a marker, so both clear the pose and free
        // the keeper.
        auto finish = [this, kick] {
          BallBehaviour *ball = kick->Ball.Get();
          if (ball != nullptr && !ballBounced_) SaveBall(*ball);
          SetAnimatorBool(kick->Reaction.Animation, false);
          BeFree();
          if (ball != nullptr) engine::tween::KillTweensOf(ball->GetTransform());
        };
        // With no marker there is no tween to wait for, so the catch is settled at once, without
        // the one-second hold.
        if (middle == nullptr) {
          finish();
          return;
        }
        engine::tween::Move(*middle, hands, kStandingHoldSeconds)
            .SetUpdate(engine::tween::UpdateType::Late)
            .OnUpdate([this, kick] {
              BallBehaviour *ball = kick->Ball.Get();
              if (ball != nullptr && !ballPassedPlayer_ && !ballBounced_) HoldBall(*ball);
            })
            .OnComplete(std::move(finish));
      },
      std::nullopt, false, true);
}

void GoalKeeperBehaviour::HoldBall(BallBehaviour &ball) {
  engine::Transform *left = LeftHandBallKeepTransform.Get();
  engine::Transform *right = RightHandBallKeepTransform.Get();
  // With a hand marker missing the ball stays where it is.
  if (left == nullptr || right == nullptr) return;
  ball.GetTransform().SetPosition((left->Position() + right->Position()) * 0.5f);
}

// Does not mark the keeper busy, so a kick can still be taken during the leap, and a dive then
// kills the leap's tween.
void GoalKeeperBehaviour::ProtectPosition(engine::Transform &target, bool) {
  if (engine::Random::Global().Value() <= kProtectSkipChance) return;
  // Copied, because the callback runs after the hop, when the target may have moved or gone.
  const engine::Vector3 spot = target.Position();
  engine::tween::Jump(GetTransform(), spot, kProtectHopHeight, 1, kProtectHopSeconds)
      .SetDelay(kProtectHopDelay)
      .SetEase(engine::tween::Ease::InCubic)
      .OnComplete([this, spot] {
        const engine::Vector3 slide(2.0f * spot.x, kProtectSlideY, spot.z);
        engine::tween::Move(GetTransform(), slide, kProtectSlideSeconds).SetEase(engine::tween::Ease::OutBack);
        SetAnimatorBool("LeftJump", true);
        CoroutineController::DoAfterGivenTime(
            GetHandle(), kProtectLeapSeconds, [this] { SetAnimatorBool("LeftJump", false); }, std::nullopt, false,
            true);
      });
}

void GoalKeeperBehaviour::SetAnimatorBool(std::string_view name, bool value) {
  if (engine::Animator *animator = KeeperAnimator.Get(); animator != nullptr && !name.empty()) {
    animator->SetBool(name, value);
  }
}

// Both flags change together here and in BeFree. Every reaction that calls this must reach BeFree,
// or the keeper ignores all later kicks.
void GoalKeeperBehaviour::BeBusy() {
  isReadyToJump_ = false;
  isTargetSelected_ = true;
}

void GoalKeeperBehaviour::BeFree() {
  isReadyToJump_ = true;
  isTargetSelected_ = false;
}

// Compares the ball itself, not the shooter; without a scene controller or a human player no ball
// counts as the human's.
bool GoalKeeperBehaviour::IsHumanBall(const BallBehaviour &ball) const {
  auto *scene = ::Game::Scripts::Controllers::SceneController::Instance();
  if (scene == nullptr) return false;
  PlayerBehaviour *human = scene->Player();
  return human != nullptr && human->Ball() == &ball;
}

}  // namespace Game::Zintar::Scripts::Behaviours
