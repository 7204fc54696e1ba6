/*
 * Adds up finished stretches of real time and remembers only when the running one began, so
 * nothing has to tick between calls.
 */
#include "engine/core/Stopwatch.h"

#include "engine/core/Time.h"

namespace engine {

void Stopwatch::Start() {
  // A second Start must not move startedAt_, which would drop the current stretch so far.
  if (running_) return;
  startedAt_ = Time::RealtimeSinceStartupAsDouble();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  elapsed_ += Time::RealtimeSinceStartupAsDouble() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  elapsed_ = 0.0;
  running_ = false;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

double Stopwatch::ElapsedSeconds() const {
  return running_ ? elapsed_ + Time::RealtimeSinceStartupAsDouble() - startedAt_ : elapsed_;
}

}  // namespace engine
