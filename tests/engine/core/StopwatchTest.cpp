/*
 * Checks that a stopwatch adds up only its running stretches and goes by real time, not by scaled
 * game time. The fixture moves a simulated clock, so the waits of several seconds are steps of the
 * engine rather than real delays.
 */
#include "engine/core/Stopwatch.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/SimulatedEngine.h"

namespace {

class StopwatchTest : public ::testing::Test {
 protected:
  void Wait(double seconds) { sim.StepSeconds(seconds); }

  testing_support::SimulatedEngine sim;
  engine::Stopwatch watch;
};

TEST_F(StopwatchTest, MeasuresOnlyTheRunningStretchesAndForgetsThemOnReset) {
  EXPECT_EQ(watch.ElapsedSeconds(), 0.0) << "a new stopwatch has measured nothing";
  Wait(1.0);
  watch.Start();
  Wait(2.0);
  EXPECT_TRUE(watch.IsRunning());
  // The tolerance of 0.02 is a little more than one frame of 1/60 s; two waits are given 0.04.
  EXPECT_NEAR(watch.ElapsedSeconds(), 2.0, 0.02) << "read while running";
  watch.Stop();
  Wait(5.0);
  EXPECT_NEAR(watch.ElapsedSeconds(), 2.0, 0.02) << "the stopped stretch does not count";
  watch.Start();
  Wait(1.0);
  watch.Stop();
  EXPECT_NEAR(watch.ElapsedSeconds(), 3.0, 0.04) << "stretches add up";
  watch.Reset();
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.ElapsedSeconds(), 0.0);
}

TEST_F(StopwatchTest, RepeatedStartsAndStopsChangeNothing) {
  watch.Start();
  Wait(1.0);
  watch.Start();  // must not restart the stretch
  Wait(1.0);
  watch.Stop();
  watch.Stop();
  EXPECT_NEAR(watch.ElapsedSeconds(), 2.0, 0.04);
}

TEST_F(StopwatchTest, RestartBeginsAFreshStretchAtOnce) {
  watch.Start();
  Wait(3.0);
  watch.Restart();
  Wait(1.0);
  EXPECT_TRUE(watch.IsRunning());
  EXPECT_NEAR(watch.ElapsedSeconds(), 1.0, 0.02);
}

TEST_F(StopwatchTest, KeepsMeasuringWhileTheGameIsFrozen) {
  engine::Time::SetTimeScale(0.0f);
  watch.Start();
  Wait(2.0);
  EXPECT_NEAR(watch.ElapsedSeconds(), 2.0, 0.02) << "real time goes on at time scale 0";
  // The time scale is set through a static call, not on this test's engine, so it is put back for
  // whatever runs next.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
