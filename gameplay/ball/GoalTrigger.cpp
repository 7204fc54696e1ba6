/*
 * Turns a ball's entry into the goal volume into a score: the ball's own Goal runs first, then its
 * body gets gravity, and listeners hear of it last.
 */
#include "gameplay/ball/GoalTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/ball/BallBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

// Built on first use, so even a very early subscriber finds it ready; all triggers share it.
engine::Event<BallBehaviour&>& GoalEvent() {
  static engine::Event<BallBehaviour&> event;
  return event;
}

}  // namespace

engine::EventView<BallBehaviour&> GoalTrigger::Goal() { return GoalEvent().View(); }

void GoalTrigger::OnTriggerEnter(engine::Collider& other) {
  BallBehaviour* ball = other.GetComponent<BallBehaviour>();
  if (ball == nullptr || ball->IsShootFinished()) return;
  ball->Goal();
  if (engine::Rigidbody* body = other.AttachedRigidbody()) body->SetUseGravity(true);
  GoalEvent().Raise(*ball);
}

}  // namespace Game::Zintar::Scripts::Behaviours
