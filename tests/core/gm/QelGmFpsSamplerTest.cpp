/*
 * Runs the frame rate sampler against a simulated engine whose clock moves in chosen steps, so
 * durations and averages are predictable. TakeSample gets a number of samples, a rate per second
 * and a callback; stepping the engine collects the samples, and the callback receives the average
 * once the last one is in. The frame lengths used for the expected averages are powers of two,
 * which floats hold exactly, so those averages can be compared without tolerance.
 */
#include "core/gm/QelGmFpsSampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Qelvane::Plugins::QelGameMaster::QelGmFpsSampler;
using Floats = std::vector<float>;

class QelGmFpsSamplerTest : public ::testing::Test {
 protected:
  // The callback appends rather than overwrites, so the list shows both a missing report and a
  // repeated one. The list must outlive the sampling.
  std::function<void(float)> Into(Floats& averages) {
    return [&averages](float average) { averages.push_back(average); };
  }

  Floats first;
  Floats second;
  testing_support::SimulatedEngine sim;
  // Declared last and therefore destroyed first, while the engine and the lists its callbacks
  // write to still exist.
  QelGmFpsSampler sampler;
};

TEST_F(QelGmFpsSamplerTest, AveragesTheFrameRateOverTheSamplesInRealTime) {
  sampler.TakeSample(20, 10, Into(first));
  sim.StepSeconds(1.9, 1.0 / 32);
  EXPECT_TRUE(first.empty()) << "twenty samples at ten a second take at least two seconds";
  EXPECT_TRUE(sampler.IsSampling());
  sim.StepSeconds(1.0, 1.0 / 32);
  ASSERT_EQ(first, Floats{32.0f});
  EXPECT_FALSE(sampler.IsSampling());
}

TEST_F(QelGmFpsSamplerTest, AShortBurstOfFastFramesIsLeftOutOfTheAverage) {
  sampler.TakeSample(40, 10, Into(first));
  // If thirty samples read 16 and ten read 128, the mean is 44 and the deviation about 48.5. Then
  // 128 lies 84 away and is dropped, while 16 lies 28 away and stays.
  sim.StepSeconds(3.0, 1.0 / 16);
  sim.StepSeconds(3.0, 1.0 / 128);
  ASSERT_EQ(first, Floats{16.0f}) << "the minority of fast samples lies more than a deviation off";
}

TEST_F(QelGmFpsSamplerTest, ANewSamplingCancelsTheOneStillRunningInsteadOfSharingItsSamples) {
  sampler.TakeSample(10, 10, Into(first));
  sim.StepSeconds(0.6, 1.0 / 32);
  sampler.TakeSample(10, 10, Into(second));
  // Ten samples at ten a second need about a second. This sampling has had 0.8 s, but 1.4 s have
  // passed since the first began, so inherited samples would already have completed it.
  sim.StepSeconds(0.8, 1.0 / 16);
  EXPECT_TRUE(second.empty()) << "the new sampling starts from an empty list";
  sim.StepSeconds(1.0, 1.0 / 16);
  EXPECT_TRUE(first.empty()) << "the cancelled sampling never reports";
  EXPECT_EQ(second, Floats{16.0f});
  // Runs well past the end to show that a finished sampling reports once and does not restart.
  sim.StepSeconds(2.0, 1.0 / 16);
  EXPECT_EQ(second, Floats{16.0f});
}

TEST_F(QelGmFpsSamplerTest, AFrameWithZeroUnscaledDurationIsSkipped) {
  // Real time moves inside the frame while the frame itself took no time, as a coarse timer reports it.
  double jump = 0.0;
  // Advances the clock by the pending jump and clears it, so that one jump affects a single frame.
  sim.engine.AddHook(engine::FramePhase::Input, [&] {
    sim.clock.Advance(jump);
    jump = 0.0;
  });
  sampler.TakeSample(10, 10, Into(first));
  // Every fifth frame lasts zero seconds while the clock moves 0.25 s, longer than the 0.1 s
  // between samples, so a sample falls due on a frame whose rate would be a division by zero. The
  // limit of 200 ends the loop if no report comes.
  for (int frame = 0; frame < 200 && first.empty(); ++frame) {
    if (frame % 5 == 4) {
      jump = 0.25;
      sim.StepFrames(1, 0.0);
    } else {
      sim.StepFrames(1, 1.0 / 16);
    }
  }
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(std::isfinite(first[0]));
  EXPECT_EQ(first[0], 16.0f);
}

TEST_F(QelGmFpsSamplerTest, AnEmptySamplingIsRefusedAndADestroyedSamplerNeverReports) {
  sampler.TakeSample(0, 10, Into(first));
  sampler.TakeSample(10, 0, Into(first));
  EXPECT_FALSE(sampler.IsSampling());
  auto doomed = std::make_unique<QelGmFpsSampler>();
  doomed->TakeSample(5, 10, Into(second));
  sim.StepSeconds(0.2);
  // Five samples at ten a second need about half a second, so after 0.2 s the sampling is still
  // running when its owner goes away.
  doomed.reset();
  sim.StepSeconds(2.0);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
}

}  // namespace
