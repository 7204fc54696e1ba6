#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/field/StageBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Zintar::Scripts::Behaviours {

/// The stage shown after the winning goal: its camera and the confetti blown when the human wins.
class CelebrationStageBehaviour final : public StageBehaviour {
 public:
  /// The confetti, set by the scene content.
  std::vector<engine::Ref<engine::ParticleSystem>> CelebrationParticles;

  /// Nothing to ready.
  void InitializeStage() override {}
  /// Switches the celebration camera on.
  void Celebrate();
  /// Plays every confetti system.
  void BlowCelebrationConfetti();
};

}  // namespace Game::Zintar::Scripts::Behaviours
