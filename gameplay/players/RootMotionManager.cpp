/*
 * Writes a flag fixed at construction to the animator on state entry; leaving the state restores
 * nothing here.
 */
#include "gameplay/players/RootMotionManager.h"

#include "engine/animation/Animator.h"

namespace Game::Zintar::Scripts::StateMachineBehaviours {

void RootMotionManager::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetApplyRootMotion(applyRootMotion_);
}

}  // namespace Game::Zintar::Scripts::StateMachineBehaviours
