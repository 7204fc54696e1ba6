#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Half the opening of the cone particles fly out in, about the object's forward.
constexpr float kConeHalfAngleRadians = 25.0f * 0.017453292519943295f;
// Consecutive particles turn by the golden angle and step through the cone's radius by the golden ratio, so
// any run of them covers the cone evenly without drawing random numbers.
constexpr double kGoldenAngle = 2.399963229728653;
constexpr double kGoldenFraction = 0.6180339887498949;

// Each system joins in its OnEnable and leaves in its OnDisable, so the list never holds a dead one.
std::vector<ParticleSystem*>& EnabledSystems() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return EnabledSystems(); }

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
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, desc_.maxParticles - static_cast<int>(particles_.size()));
  count = std::clamp(count, 0, room);
  if (count == 0) return;
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion rotation = transform.Rotation();
  for (int i = 0; i < count; ++i, ++emitted_) {
    const double turn = static_cast<double>(emitted_) * kGoldenAngle;
    const double spread = std::sqrt(std::fmod(static_cast<double>(emitted_) * kGoldenFraction, 1.0));
    const float tilt = static_cast<float>(spread) * kConeHalfAngleRadians;
    const Vector3 local(std::sin(tilt) * static_cast<float>(std::cos(turn)),
                        std::sin(tilt) * static_cast<float>(std::sin(turn)), std::cos(tilt));
    particles_.push_back(Particle{origin, rotation * local * desc_.startSpeed, 0.0f});
  }
}

void ParticleSystem::OnEnable() {
  Component::OnEnable();
  EnabledSystems().push_back(this);
  if (desc_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledSystems(), this);
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::OnUpdate() {
  Component::OnUpdate();
  if (!playing_) return;
  const float seconds = engine::Time::DeltaTime();
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [this](const Particle& particle) { return particle.age >= desc_.startLifetime; });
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
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    stopped_.Raise(*this);
  }
}

}  // namespace engine
