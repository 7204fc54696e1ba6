/*
 * Pins down when a new resolution takes effect: within the frame that set it, after the updates
 * and before the drawing. A recording device notes its own size and the interface's each time it
 * draws, a probe component changes the resolution from its update, and the follower between them
 * resizes the device. The second test shows that the link ends with the follower.
 */
#include "engine/render/ScreenSizeFollower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiScreen.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

/// A device that keeps the size each frame was drawn at, and the interface's size then.
class SizeRecordingDevice final : public engine::RenderDevice {
 public:
  // The lists belong to the fixture, so they can still be read whatever becomes of the device,
  // which the render system owns.
  SizeRecordingDevice(int width, int height, std::vector<glm::ivec2>& drawn, std::vector<glm::ivec2>& laidOut)
      : RenderDevice(width, height), drawn_(drawn), laidOut_(laidOut) {}

  engine::RgbaImage ReadPixels() override { return {}; }
  void Finish() override {}
  int resizes = 0;

 protected:
  // Both sizes are taken at the moment of drawing, since the test is about what holds then and not
  // at the end of the frame.
  void DrawFrame(engine::Camera*) override {
    drawn_.push_back(ViewportSize());
    laidOut_.emplace_back(static_cast<int>(engine::ui::UiScreen::Width()),
                          static_cast<int>(engine::ui::UiScreen::Height()));
  }
  void OnResize(int, int) override { ++resizes; }

 private:
  std::vector<glm::ivec2>& drawn_;
  std::vector<glm::ivec2>& laidOut_;
};

class ScreenSizeFollowerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so these lists outlive the simulation and the objects
  // in it that were handed references to them.
  std::vector<std::string> lifecycle;
  std::vector<glm::ivec2> drawn;
  std::vector<glm::ivec2> laidOut;
  testing_support::SimulatedEngine sim;
};

TEST_F(ScreenSizeFollowerTest, AResolutionSetDuringAFrameIsTheOneThatFrameIsDrawnAndLaidOutAt) {
  auto owned = std::make_unique<SizeRecordingDevice>(1280, 720, drawn, laidOut);
  // The reference is taken before the pointer moves into the render system, after which owned is
  // empty.
  SizeRecordingDevice& device = *owned;
  engine::RenderSystem render(sim.engine, std::move(owned));
  engine::ScreenSizeFollower follower(sim.engine, device);
  auto* tuner = engine::GameObject::Create("Tuner")->AddComponent<testing_support::ProbeComponent>("Tuner", lifecycle);
  int frame = 0;
  // As live quality tuning does from its update: level 1 halves the size, level 10 gives it back.
  tuner->onUpdate = [&frame] {
    ++frame;
    if (frame == 2) engine::Screen::SetResolution(640, 360);
    if (frame == 4) engine::Screen::SetResolution(1280, 720);
  };
  testing_support::LogRecorder logs;
  sim.StepFrames(5);

  // Frame 2 is already drawn at 640 x 360 and frame 4 at 1280 x 720 again. A follower acting one
  // frame late would shift both changes by one entry.
  const std::vector<glm::ivec2> expected{{1280, 720}, {640, 360}, {640, 360}, {1280, 720}, {1280, 720}};
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(laidOut, expected) << "the interface's layout and hit tests use the size drawn";
  EXPECT_EQ(device.resizes, 2) << "an unchanged resolution resizes nothing";
  EXPECT_TRUE(logs.Contains(engine::LogType::Info, "drawn at 640 x 360 pixels"));
}

TEST_F(ScreenSizeFollowerTest, OnceGoneTheDeviceKeepsItsSize) {
  auto owned = std::make_unique<SizeRecordingDevice>(320, 200, drawn, laidOut);
  SizeRecordingDevice& device = *owned;
  engine::RenderSystem render(sim.engine, std::move(owned));
  {
    engine::ScreenSizeFollower follower(sim.engine, device);
    // Creating the device gave the screen the same size, so there is nothing to follow and Follow
    // returns false.
    EXPECT_FALSE(follower.Follow());
  }
  // The follower went out of scope above, so this request reaches the screen but not the device.
  engine::Screen::SetResolution(100, 50);
  sim.StepFrames(1);
  EXPECT_EQ(device.ViewportSize(), glm::ivec2(320, 200));
  EXPECT_EQ(device.resizes, 0);
}

}  // namespace
