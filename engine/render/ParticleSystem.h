#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

/// Creation parameters of a particle system.
struct ParticleSystemDesc {
  float duration = 5.0f;       ///< seconds of one emission cycle
  bool loop = true;            ///< start a new cycle when one ends
  float startLifetime = 5.0f;  ///< seconds each particle lives
  float rateOverTime = 10.0f;  ///< particles emitted per second of the cycle
  int burstCount = 0;          ///< particles emitted at once when each cycle starts
  int maxParticles = 1000;     ///< emission pauses while this many live
  bool playOnAwake = true;     ///< plays whenever its object becomes active
  float startSpeed = 5.0f;     ///< metres per second each particle flies at, within 25° of the object's forward
  float startSize = 1.0f;      ///< metres across each particle is drawn
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< tint each particle is drawn with
};

/// One live particle, in world space.
struct Particle {
  Vector3 position{0.0f};  ///< metres
  Vector3 velocity{0.0f};  ///< metres per second
  float age = 0.0f;        ///< seconds since it was emitted
};

/// What Stop does with the particles already alive.
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

/// Emits particles that live for a set time and fly straight on from where the object was when they were
/// emitted, spread evenly over a 25° cone about its forward; the renderer draws each as a soft disc facing the
/// camera. The system simulates on scaled time in its object's updates. It plays until stopped or, without looping, until its cycle ends; it counts
/// as playing until its last particle is gone, and then raises Stopped once. Deactivating its object clears
/// it without raising Stopped.
class ParticleSystem final : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(const ParticleSystemDesc& desc) : desc_(desc) {}

  /// Starts a new cycle unless one is emitting (with its child systems when asked).
  void Play(bool withChildren = true);
  /// Stops emitting; particles alive live out their time unless asked to clear them.
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  /// Removes the live particles; a playing system goes on emitting.
  void Clear(bool withChildren = true);

  /// From Play until the system has stopped and its last particle is gone.
  bool IsPlaying() const { return playing_; }
  /// Whether particles are being emitted.
  bool IsEmitting() const { return emitting_; }
  /// Particles alive.
  int ParticleCount() const { return static_cast<int>(ages_.size()); }
  /// A live particle, oldest first; index below ParticleCount().
  Particle GetParticle(int index) const;
  /// Metres across each particle is drawn.
  float StartSize() const { return desc_.startSize; }
  /// Tint each particle is drawn with.
  Color StartColor() const { return desc_.startColor; }
  /// Seconds into the current cycle.
  float Time() const { return time_; }
  /// Seconds of one cycle.
  float Duration() const { return desc_.duration; }
  void SetDuration(float seconds) { desc_.duration = seconds; }
  bool Loop() const { return desc_.loop; }
  void SetLoop(bool loop) { desc_.loop = loop; }

  /// Raised once each time the system has stopped and its last particle is gone.
  EventView<ParticleSystem&> Stopped() { return stopped_.View(); }

  /// Systems active and enabled now, in the order they were enabled; valid until one is enabled or disabled.
  static const std::vector<ParticleSystem*>& AllEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  template <class Call>
  void ForEachSystem(bool withChildren, Call call);
  void Emit(int count);
  void RemoveParticles();
  /// Drops the particles that lived their time, this many, keeping the others in order.
  void RemoveExpired(size_t expired);

  ParticleSystemDesc desc_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emissionDebt_ = 0.0f;
  /// Particles emitted over the system's life; it picks each new particle's direction.
  uint64_t emitted_ = 0;
  // The live particles field by field, oldest first, so that a step ages and moves them in long runs of
  // floats; positions and velocities hold x, y and z of each.
  std::vector<float> ages_;
  std::vector<float> positions_;
  std::vector<float> velocities_;
  Event<ParticleSystem&> stopped_;
};

}  // namespace engine
