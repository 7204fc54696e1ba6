#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Zintar::Scripts::Behaviours {

/// On a pooled particle effect: once the object's particle system has stopped and its last particle is gone, the
/// object goes back to the object pool.
class RecyclingParticleBehaviour final : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnParticleSystemStopped(engine::ParticleSystem& particleSystem);

  engine::Subscription stopped_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
