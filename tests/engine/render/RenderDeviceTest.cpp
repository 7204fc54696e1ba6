/*
 * A device that draws nothing still has to do the bookkeeping of a real one. Creating or resizing
 * it passes its size on to Screen and UiScreen, and Render counts a frame and remembers the camera
 * it went through. The tests call the device directly and use the simulated engine for the life of
 * the game objects.
 */
#include "engine/render/RenderDevice.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiScreen.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::NullRenderDevice;

class RenderDeviceTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;

  static Camera* MakeCamera(const char* name, const char* tag) {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    return object->AddComponent<Camera>();
  }
};

TEST_F(RenderDeviceTest, TheNullDeviceKeepsTheFrameCountTheCameraAndTheSizeWithoutDrawing) {
  NullRenderDevice device(640, 360);
  EXPECT_EQ(device.ViewportSize(), glm::ivec2(640, 360));
  EXPECT_EQ(engine::Screen::Width(), 640) << "the device's size is the screen's";
  EXPECT_EQ(engine::ui::UiScreen::Size(), engine::ui::Vector2(640, 360)) << "and the interface's";

  device.Render();
  EXPECT_EQ(device.FrameCount(), 1);
  EXPECT_EQ(device.LastCamera(), nullptr) << "no camera yet: the frame is the sky and the interface";

  // The untagged camera is created first, so picking the first camera found would fail the check
  // below.
  MakeCamera("Replay", "Untagged");
  Camera* main = MakeCamera("Main", "MainCamera");
  device.Render();
  EXPECT_EQ(device.LastCamera(), main) << "frames go through the main camera";
  EXPECT_EQ(device.FrameCount(), 2);

  engine::Object::Destroy(&main->GetGameObject());
  // Destroy takes effect as the frame runs. The device is not asked to render again, so LastCamera
  // itself has to notice that the camera is gone.
  sim.StepFrames(1);
  EXPECT_EQ(device.LastCamera(), nullptr) << "a destroyed camera reads as gone";
  EXPECT_TRUE(device.ReadPixels().Empty());
}

TEST_F(RenderDeviceTest, AResizeMovesTheScreenWithItAndASizeBelowAPixelIsRefused) {
  NullRenderDevice device(100, 100);
  device.Resize(1280, 720);
  EXPECT_EQ(device.ViewportSize(), glm::ivec2(1280, 720));
  EXPECT_EQ(engine::Screen::Height(), 720);
  EXPECT_FLOAT_EQ(engine::ui::UiScreen::Width(), 1280.0f);

  testing_support::LogRecorder log;
  // One bad side refuses the whole resize: the old 1280 x 720 stays.
  device.Resize(0, 720);
  EXPECT_EQ(device.ViewportSize(), glm::ivec2(1280, 720));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "0 x 720"));
}

}  // namespace
