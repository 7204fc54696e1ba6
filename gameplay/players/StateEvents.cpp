/*
 * Passes animator state changes on through one static pair of events shared by all StateEvents
 * objects, so a listener subscribes once and tells the sources apart by the animator and state it
 * receives.
 */
#include "gameplay/players/StateEvents.h"

namespace Game::Zintar::Scripts::StateMachineBehaviours {
namespace {

struct Events {
  engine::Event<engine::Animator&, States> enter;
  engine::Event<engine::Animator&, States> exit;
};

// Built on first use, so subscribing works even during static initialisation elsewhere.
Events& StaticEvents() {
  static Events events;
  return events;
}

}  // namespace

engine::EventView<engine::Animator&, States> StateEvents::StateEnter() { return StaticEvents().enter.View(); }
engine::EventView<engine::Animator&, States> StateEvents::StateExit() { return StaticEvents().exit.View(); }

void StateEvents::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  StaticEvents().enter.Raise(animator, state_);
}

void StateEvents::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  StaticEvents().exit.Raise(animator, state_);
}

}  // namespace Game::Zintar::Scripts::StateMachineBehaviours
