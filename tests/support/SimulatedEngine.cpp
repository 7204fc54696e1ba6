#include "tests/support/SimulatedEngine.h"

#include <cmath>

namespace testing_support {

void SimulatedEngine::StepFrames(int n, double frameSeconds) {
  for (int i = 0; i < n; ++i) {
    clock.Advance(frameSeconds);
    engine.Frame();
  }
}

void SimulatedEngine::StepSeconds(double seconds, double frameSeconds) {
  StepFrames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)), frameSeconds);
}

}  // namespace testing_support
