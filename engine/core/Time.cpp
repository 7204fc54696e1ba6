/*
 * Guards the settable timing values, reads real and UTC time through the current engine's clock,
 * and puts the shared frame state back to its start values.
 */
#include "engine/core/Time.h"

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  if (scale < 0.0f) {
    Log::Error("Time scale cannot be negative; keeping " + std::to_string(timeScale_));
    return;
  }
  timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (seconds <= 0.0f) {
    Log::Error("Fixed step must be positive; keeping " + std::to_string(fixedDeltaTime_));
    return;
  }
  fixedDeltaTime_ = seconds;
}

float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeSinceStartupAsDouble()); }

double Time::RealtimeSinceStartupAsDouble() {
  Engine* engine = Engine::TryCurrent();
  // Counts from the engine's start: a clock at 105.5 s with a start at 100 s gives 5.5. With no
  // engine the answer is 0.
  return engine != nullptr ? engine->GetClock().RealSeconds() - engine->StartRealSeconds() : 0.0;
}

int64_t Time::UtcNowTicks() {
  Engine* engine = Engine::TryCurrent();
  // With no engine, a temporary system clock answers instead.
  return engine != nullptr ? engine->GetClock().UtcNowTicks() : SystemClock().UtcNowTicks();
}

void Time::Reset() {
  deltaTime_ = 0.0;
  unscaledDeltaTime_ = 0.0;
  timeScale_ = 1.0f;
  fixedDeltaTime_ = 0.02;
  time_ = 0.0;
  fixedTime_ = 0.0;
  unscaledTime_ = 0.0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
