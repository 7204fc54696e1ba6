#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/base/Event.h"
#include "gameplay/players/States.h"

namespace Game::Zintar::Scripts::StateMachineBehaviours {

/// Sits on an animator state and tells every listener when an animator enters or leaves it.
class StateEvents final : public engine::StateMachineBehaviour {
 public:
  /// Reports the state it sits on as state.
  explicit StateEvents(States state) : state_(state) {}

  /// Raised when an animator begins playing a state that carries a StateEvents.
  static engine::EventView<engine::Animator&, States> StateEnter();
  /// Raised when an animator stops playing such a state.
  static engine::EventView<engine::Animator&, States> StateExit();

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

 private:
  States state_;
};

}  // namespace Game::Zintar::Scripts::StateMachineBehaviours
