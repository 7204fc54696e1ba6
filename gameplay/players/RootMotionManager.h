#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Game::Zintar::Scripts::StateMachineBehaviours {

/// Sits on an animator state and switches the animator's root motion on or off when the state is entered.
class RootMotionManager final : public engine::StateMachineBehaviour {
 public:
  /// Applies root motion while in the state when applyRootMotion is set.
  explicit RootMotionManager(bool applyRootMotion) : applyRootMotion_(applyRootMotion) {}

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

 private:
  bool applyRootMotion_;
};

}  // namespace Game::Zintar::Scripts::StateMachineBehaviours
