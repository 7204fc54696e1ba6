/*
 * Returns a pooled particle effect to the object pool when its particle system reports that it
 * stopped, listening only between enable and disable.
 */
#include "gameplay/helpers/RecyclingParticleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pool/ObjectPoolExtensions.h"

namespace Game::Zintar::Scripts::Behaviours {

void RecyclingParticleBehaviour::OnEnable() {
  Component::OnEnable();
  if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>())
    stopped_ = particles->Stopped().Subscribe(
        GetHandle(), [this](engine::ParticleSystem& stopped) { OnParticleSystemStopped(stopped); });
}

void RecyclingParticleBehaviour::OnDisable() {
  Component::OnDisable();
  // Dropping the subscription keeps a disabled object from reacting to another stop; OnEnable
  // subscribes again at the next use.
  stopped_.Reset();
}

void RecyclingParticleBehaviour::OnParticleSystemStopped(engine::ParticleSystem&) {
  Qelvane::Plugins::QelObjectPool::ObjectPoolExtensions::Recycle(&GetGameObject());
}

}  // namespace Game::Zintar::Scripts::Behaviours
