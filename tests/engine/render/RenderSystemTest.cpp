/*
 * A RenderSystem hooks a render step into the engine's frames, so stepping the simulation is
 * enough to make its device count them. The tests check that the step goes away with the system
 * and that a null device is replaced.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screen.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

class RenderSystemTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(RenderSystemTest, EveryFrameIsRenderedThroughTheDeviceWhileTheSystemLives) {
  auto system = std::make_unique<engine::RenderSystem>(sim.engine, std::make_unique<engine::NullRenderDevice>());
  // The system owns the device, so this reference is good only until the reset below.
  engine::RenderDevice& device = system->Device();
  sim.StepFrames(3);
  EXPECT_EQ(device.FrameCount(), 3);

  // A render step left behind would draw through the freed device, which the address sanitizer reports.
  system.reset();
  sim.StepFrames(2);
}

TEST_F(RenderSystemTest, WithoutADeviceFramesAreCountedByANullOneOfTheScreensSizeAndTheGapIsLogged) {
  engine::Screen::SetResolution(720, 1280);
  testing_support::LogRecorder log;
  engine::RenderSystem system(sim.engine, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no device"));
  sim.StepFrames(2);
  EXPECT_EQ(system.Device().FrameCount(), 2);
  EXPECT_EQ(system.Device().ViewportSize(), glm::ivec2(720, 1280));
}

}  // namespace
