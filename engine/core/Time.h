#pragma once

#include <cstdint>

#include "engine/base/DateTime.h"

namespace engine {

/// Frame timing as game code reads it. Scaled values stop while the time scale is 0; unscaled and real
/// ones go on. Inside a fixed step, DeltaTime is the fixed step and Time the fixed-step time.
class Time {
 public:
  /// Scaled seconds since the last frame (or the fixed step inside a fixed update).
  static float DeltaTime() { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  /// Unscaled seconds since the last frame.
  static float UnscaledDeltaTime() {
    return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_);
  }
  /// Multiplier of scaled time, physics and fixed steps; 0 freezes them.
  static float TimeScale() { return timeScale_; }
  static void SetTimeScale(float scale);
  /// Seconds of one physics step: 0.02 by default.
  static float FixedDeltaTime() { return static_cast<float>(fixedDeltaTime_); }
  static void SetFixedDeltaTime(float seconds);
  /// Scaled seconds since start, at the beginning of this frame (or of this fixed step).
  static float TimeSinceStart() { return static_cast<float>(TimeSinceStartAsDouble()); }
  static double TimeSinceStartAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
  /// Unscaled seconds since start, at the beginning of this frame.
  static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
  static double UnscaledTimeAsDouble() { return unscaledTime_; }
  /// Real seconds since start, read from the clock at the call.
  static float RealtimeSinceStartup();
  static double RealtimeSinceStartupAsDouble();
  /// Frames begun since start.
  static int64_t FrameCount() { return frameCount_; }
  /// Whether a fixed step is running now.
  static bool InFixedStep() { return inFixedStep_; }
  /// Largest frame delta fed to scaled time and physics, in seconds.
  static float MaximumDeltaTime() { return static_cast<float>(maximumDeltaTime_); }
  /// The current UTC time in ticks of 100 ns since 0001-01-01, from the engine's clock.
  static int64_t UtcNowTicks();
  /// The current UTC date and time from the engine's clock.
  static DateTime UtcNow() { return DateTime(UtcNowTicks(), DateTimeKind::Utc); }

 private:
  friend class Engine;

  static void Reset();

  static inline double deltaTime_ = 0.0;
  static inline double unscaledDeltaTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline double fixedDeltaTime_ = 0.02;
  static inline double maximumDeltaTime_ = 1.0 / 3.0;
  static inline double time_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
