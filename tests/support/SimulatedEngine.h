#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace testing_support {

/// An engine on a virtual clock that tests step frame by frame; never sleeps.
class SimulatedEngine {
 public:
  /// Seconds of one simulated frame: 60 frames per second.
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  /// Starts the clock at the given UTC ticks (by default the virtual clock's own start).
  explicit SimulatedEngine(int64_t startUtcTicks = engine::VirtualClock::kDefaultStartTicks)
      : clock(startUtcTicks), engine(clock) {}

  /// Advances the clock by one frame and runs the frame, n times.
  void StepFrames(int n, double frameSeconds = kFrameSeconds);
  /// Runs frames until at least this many seconds of the clock have passed.
  void StepSeconds(double seconds, double frameSeconds = kFrameSeconds);
  /// Runs frames until done() holds, giving the wall clock a millisecond between frames, for work that ends in
  /// real time (network replies); false when the wall-clock limit passed first.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds wallLimit);

  engine::VirtualClock clock;
  engine::Engine engine;
};

}  // namespace testing_support
