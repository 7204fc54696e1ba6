#include "engine/render/FrameRatePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/FrameRate.h"
#include "tests/support/LogRecorder.h"

namespace {

/// A platform on a fake clock: sleeping moves the clock on, and every swap interval asked for is kept.
class FrameRatePacerTest : public ::testing::Test {
 protected:
  ~FrameRatePacerTest() override {
    engine::FrameRate::SetTarget(-1);
    engine::FrameRate::SetVSync(true);
  }

  engine::FrameRatePacer::Platform Platform() {
    return {[this](int interval) {
              intervals.push_back(interval);
              return acceptsSwapInterval;
            },
            [this] { return clock; },
            [this](double seconds) {
              sleeps.push_back(seconds);
              clock += seconds;
            }};
  }

  /// Runs frames that each take the given milliseconds of work; returns the milliseconds between the moments
  /// consecutive frames were let go.
  std::vector<double> Run(const std::vector<double>& workMilliseconds) {
    std::vector<double> gaps;
    double lastRelease = clock;
    for (double work : workMilliseconds) {
      clock += work / 1000.0;
      pacer.FramePresented();
      gaps.push_back(std::round((clock - lastRelease) * 10000.0) / 10.0);
      lastRelease = clock;
    }
    return gaps;
  }

  testing_support::LogRecorder logs;
  double clock = 100.0;
  bool acceptsSwapInterval = true;
  std::vector<int> intervals;
  std::vector<double> sleeps;
  engine::FrameRatePacer pacer{Platform()};
};

TEST_F(FrameRatePacerTest, VerticalSyncLeavesThePacingToTheDisplayWhateverTheTarget) {
  engine::FrameRate::SetTarget(30);
  Run({5, 5, 5});
  EXPECT_EQ(intervals, std::vector<int>{1}) << "asked once, at the first frame";
  EXPECT_TRUE(pacer.VSyncInForce());
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(FrameRatePacerTest, WithoutVerticalSyncFramesAreHeldToTheTargetsPeriod) {
  engine::FrameRate::SetVSync(false);
  engine::FrameRate::SetTarget(50);
  // The first frame goes at once; quick frames wait out the 20 ms; a frame over its period is not held, and the
  // next one makes up the difference; a frame late by more than a whole period starts the count afresh.
  EXPECT_EQ(Run({5, 5, 12, 25, 5, 60, 5, 5}), (std::vector<double>{5, 20, 20, 25, 15, 60, 20, 20}));
  EXPECT_EQ(intervals, std::vector<int>{0});
  EXPECT_FALSE(pacer.VSyncInForce());
}

TEST_F(FrameRatePacerTest, ATargetBelowOneLeavesThePlatformsPace) {
  engine::FrameRate::SetVSync(false);
  for (int target : {-1, 0}) {
    engine::FrameRate::SetTarget(target);
    EXPECT_EQ(Run({3, 3, 3}), (std::vector<double>{3, 3, 3})) << "target " << target;
  }
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(FrameRatePacerTest, LiveTuningsChangesArePickedUpAtTheNextFrame) {
  engine::FrameRate::SetTarget(60);
  Run({5, 5});
  // Tuning switches vertical sync off and asks for its own target; later it settles on the rate it measured.
  engine::FrameRate::SetVSync(false);
  engine::FrameRate::SetTarget(25);
  EXPECT_EQ(Run({5, 5, 5}), (std::vector<double>{5, 40, 40}));
  engine::FrameRate::SetTarget(40);
  EXPECT_EQ(Run({5, 5, 5}), (std::vector<double>{5, 25, 25})) << "a new target starts its own count";
  EXPECT_EQ(intervals, (std::vector<int>{1, 0}));
}

TEST_F(FrameRatePacerTest, ARefusedVerticalSyncIsLoggedOnceAndTheTargetPacesInstead) {
  acceptsSwapInterval = false;
  engine::FrameRate::SetTarget(50);
  EXPECT_EQ(Run({5, 5, 5}), (std::vector<double>{5, 20, 20}));
  EXPECT_FALSE(pacer.VSyncInForce());
  EXPECT_EQ(intervals, std::vector<int>{1});
  EXPECT_EQ(logs.Count(engine::LogType::Error, "refused to wait for the display's refresh"), 1);
}

}  // namespace
