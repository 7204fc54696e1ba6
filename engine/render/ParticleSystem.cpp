#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

template <class Call>
void ParticleSystem::ForEachSystem(bool withChildren, Call call) {
  if (!withChildren) {
    call(*this);
    return;
  }
  std::vector<ParticleSystem*> systems;
  GetGameObject().GetComponentsInChildren(systems, true);
  for (ParticleSystem* system : systems) call(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (system.emitting_) return;
    system.playing_ = true;
    system.emitting_ = true;
    system.time_ = 0.0f;
    system.emissionDebt_ = 0.0f;
    system.Emit(system.desc_.burstCount);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
    system.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.ages_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.ages_.clear(); });
}

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, desc_.maxParticles - static_cast<int>(ages_.size()));
  ages_.insert(ages_.end(), static_cast<size_t>(std::clamp(count, 0, room)), 0.0f);
}

void ParticleSystem::OnEnable() {
  Component::OnEnable();
  if (desc_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Component::OnDisable();
  playing_ = false;
  emitting_ = false;
  ages_.clear();
}

void ParticleSystem::OnUpdate() {
  Component::OnUpdate();
  if (!playing_) return;
  const float seconds = engine::Time::DeltaTime();
  for (float& age : ages_) age += seconds;
  std::erase_if(ages_, [this](float age) { return age >= desc_.startLifetime; });
  if (emitting_) {
    time_ += seconds;
    emissionDebt_ += desc_.rateOverTime * seconds;
    const float whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    Emit(static_cast<int>(whole));
    if (time_ >= desc_.duration) {
      if (desc_.loop) {
        time_ = std::fmod(time_, std::max(desc_.duration, 1e-3f));
        Emit(desc_.burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && ages_.empty()) {
    playing_ = false;
    stopped_.Raise(*this);
  }
}

}  // namespace engine
