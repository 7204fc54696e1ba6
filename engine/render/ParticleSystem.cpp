/*
 * Simulates particles on the CPU in three parallel arrays, one step per object update. Play opens
 * a cycle and emits its burst. OnUpdate then ages and moves what is alive, drops what has expired,
 * and only afterwards emits, so a new particle is neither aged nor moved in the step that makes
 * it. Stop merely ends emission; playing_ holds until OnUpdate finds emission over and no particle
 * left.
 */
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
  // Built on first use, so the list is ready however early a system is enabled.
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
    // An emitting system is left alone, without a second burst. One that has stopped emitting
    // starts afresh, and its surviving particles stay and count towards maxParticles.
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
    // playing_ stays set even when nothing is left alive; the next OnUpdate clears it and raises
    // Stopped.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system.RemoveParticles();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.RemoveParticles(); });
}

void ParticleSystem::Emit(int count) {
  // With maxParticles 1000 and 995 alive, a request for 20 emits 5 and the other 15 are dropped.
  // The floor of 0 covers a limit below the live count and keeps the clamp's bounds in order.
  const int room = std::max(0, desc_.maxParticles - ParticleCount());
  count = std::clamp(count, 0, room);
  if (count == 0) return;
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion rotation = transform.Rotation();
  for (int i = 0; i < count; ++i, ++emitted_) {
    const double turn = static_cast<double>(emitted_) * kGoldenAngle;
    // The square root evens out the density, because outer rings of a disc have more area.
    // Particle 0 flies straight ahead; particle 1 has fraction 0.618, root 0.786 and so a tilt of
    // about 19.7 degrees.
    const double spread = std::sqrt(std::fmod(static_cast<double>(emitted_) * kGoldenFraction, 1.0));
    const float tilt = static_cast<float>(spread) * kConeHalfAngleRadians;
    // Unit length with +z as forward, so every particle leaves at exactly startSpeed.
    const Vector3 local(std::sin(tilt) * static_cast<float>(std::cos(turn)),
                        std::sin(tilt) * static_cast<float>(std::sin(turn)), std::cos(tilt));
    const Vector3 velocity = rotation * local * desc_.startSpeed;
    ages_.push_back(0.0f);
    positions_.insert(positions_.end(), {origin.x, origin.y, origin.z});
    velocities_.insert(velocities_.end(), {velocity.x, velocity.y, velocity.z});
  }
}

Particle ParticleSystem::GetParticle(int index) const {
  const auto at = static_cast<size_t>(index);
  const float* position = &positions_[3 * at];
  const float* velocity = &velocities_[3 * at];
  return Particle{Vector3(position[0], position[1], position[2]), Vector3(velocity[0], velocity[1], velocity[2]),
                  ages_[at]};
}

void ParticleSystem::RemoveParticles() {
  ages_.clear();
  positions_.clear();
  velocities_.clear();
}

void ParticleSystem::RemoveExpired(size_t expired) {
  const float lifetime = desc_.startLifetime;
  const size_t count = ages_.size();
  // Mostly the expired are the oldest: then the rest moves down in one go, unread.
  size_t oldest = 0;
  while (oldest < count && ages_[oldest] >= lifetime) ++oldest;
  // Both counts use the same test, so equality means no expired particle lies behind the leading
  // run.
  if (oldest == expired) {
    ages_.erase(ages_.begin(), ages_.begin() + oldest);
    positions_.erase(positions_.begin(), positions_.begin() + 3 * oldest);
    velocities_.erase(velocities_.begin(), velocities_.begin() + 3 * oldest);
    return;
  }
  // Otherwise the survivors come in runs; each run moves down in one go.
  size_t kept = 0;
  size_t i = 0;
  // With lifetime 5, ages 6, 2, 7, 3, 1 have survivor runs at 1 and at 3 to 4; they move to 0 and
  // to 1 to 2, leaving kept at 3.
  while (i < count) {
    while (i < count && ages_[i] >= lifetime) ++i;
    // The second scan negates the first one's test exactly, so even a NaN age falls into a run and
    // the loop advances.
    const size_t run = i;
    while (i < count && !(ages_[i] >= lifetime)) ++i;
    // std::copy may overlap when moving down, but its destination must not start inside the
    // source, so a run already in place is skipped.
    if (run != kept) {
      std::copy(ages_.begin() + run, ages_.begin() + i, ages_.begin() + kept);
      std::copy(positions_.begin() + 3 * run, positions_.begin() + 3 * i, positions_.begin() + 3 * kept);
      std::copy(velocities_.begin() + 3 * run, velocities_.begin() + 3 * i, velocities_.begin() + 3 * kept);
    }
    kept += i - run;
  }
  ages_.resize(kept);
  positions_.resize(3 * kept);
  velocities_.resize(3 * kept);
}

void ParticleSystem::OnEnable() {
  Component::OnEnable();
  EnabledSystems().push_back(this);
  // Children are left out because each one follows its own playOnAwake when it is enabled.
  if (desc_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledSystems(), this);
  playing_ = false;
  emitting_ = false;
  RemoveParticles();
}

void ParticleSystem::OnUpdate() {
  Component::OnUpdate();
  if (!playing_) return;
  const float seconds = engine::Time::DeltaTime();
  const float lifetime = desc_.startLifetime;
  uint32_t expired = 0;
  for (float& age : ages_) {
    age += seconds;
    expired += age >= lifetime ? 1u : 0u;
  }
  float* position = positions_.data();
  const float* velocity = velocities_.data();
  // Both arrays share one layout, so a flat loop serves all three axes. The raw pointers must not
  // be used after RemoveExpired or Emit, which can resize the vectors.
  for (size_t i = 0; i < positions_.size(); ++i) position[i] += velocity[i] * seconds;
  if (expired > 0) RemoveExpired(expired);
  if (emitting_) {
    time_ += seconds;
    emissionDebt_ += desc_.rateOverTime * seconds;
    // The fraction carries over: at 10 per second, a step of 0.25 s owes 2.5, emits 2 and keeps
    // 0.5, so the next such step emits 3.
    const float whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    Emit(static_cast<int>(whole));
    if (time_ >= desc_.duration) {
      if (desc_.loop) {
        // Keeps the overshoot, so 5.02 s of a 5 s cycle restarts at 0.02. The lower bound avoids a
        // remainder by zero, which would make time_ NaN.
        time_ = std::fmod(time_, std::max(desc_.duration, 1e-3f));
        Emit(desc_.burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && ages_.empty()) {
    // Cleared before the event, so a handler that calls Play again is not overridden afterwards.
    playing_ = false;
    stopped_.Raise(*this);
  }
}

}  // namespace engine
