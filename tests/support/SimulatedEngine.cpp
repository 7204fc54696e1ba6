/*
 * Drives the engine by moving the clock and then running the frame, so each frame sees the new
 * time.
 */
#include "tests/support/SimulatedEngine.h"

#include <cmath>
#include <thread>

namespace testing_support {

void SimulatedEngine::StepFrames(int n, double frameSeconds) {
  for (int i = 0; i < n; ++i) {
    clock.Advance(frameSeconds);
    engine.Frame();
  }
}

void SimulatedEngine::StepSeconds(double seconds, double frameSeconds) {
  // Rounds up: 0.05 s in frames of 1/64 s is 3.2, so 4 frames. The small tolerance keeps a
  // quotient a hair above 3 from costing a fourth.
  StepFrames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)), frameSeconds);
}

bool SimulatedEngine::StepUntil(const std::function<bool()>& done, std::chrono::milliseconds wallLimit) {
  const auto limit = std::chrono::steady_clock::now() + wallLimit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StepFrames(1);
  }
  return true;
}

}  // namespace testing_support
