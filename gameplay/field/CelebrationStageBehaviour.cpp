/*
 * Turns the stage camera on and starts the confetti, as two separate calls; an empty reference is
 * skipped, so a stage lacking either simply shows less.
 */
#include "gameplay/field/CelebrationStageBehaviour.h"

#include "engine/render/ParticleSystem.h"

namespace Game::Zintar::Scripts::Behaviours {

void CelebrationStageBehaviour::Celebrate() {
  if (engine::GameObject* camera = StageCamera()) camera->SetActive(true);
}

void CelebrationStageBehaviour::BlowCelebrationConfetti() {
  for (const engine::Ref<engine::ParticleSystem>& confetti : CelebrationParticles)
    if (engine::ParticleSystem* particles = confetti.Get()) particles->Play();
}

}  // namespace Game::Zintar::Scripts::Behaviours
