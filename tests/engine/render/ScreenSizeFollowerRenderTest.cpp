/*
 * Drawing and clicking have to agree after the resolution changes while the game runs.
 * Screen::SetResolution only states the wish; the follower passes it to the device during the next
 * simulated frame, and the interface is then laid out at the new size. The test reads pixels on
 * and off a button and clicks at those same places.
 */
#include "engine/render/ScreenSizeFollower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EglRenderTest.h"

namespace {

using engine::Color;
using testing_support::NearPixel;
using testing_support::ScreenPixel;
using testing_support::ToPixel;
namespace ui = engine::ui;

class ScreenSizeFollowerRenderTest : public testing_support::EglRenderTest {};

// Live tuning halves the resolution: the frame comes out at the new size, and a click lands on the button
// exactly where the button is drawn in it.
TEST_F(ScreenSizeFollowerRenderTest, AtALowerResolutionTheInterfaceIsDrawnAndHitAtTheSamePixels) {
  std::vector<std::string> clicks;
  engine::RenderSettings::SetSkyboxColor(Color::Black());
  ui::EventSystem events(sim.engine);
  engine::ScreenSizeFollower follower(sim.engine, *device);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // The button fills the right half of the screen whatever its size.
  engine::GameObject* button = engine::GameObject::Create("Button", canvas);
  ui::RectTransform& rect = ui::RectTransform::Of(*button);
  // The anchors span the right half and the size delta adds nothing to it, so the button scales
  // with the screen.
  rect.SetAnchorMin({0.5f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  button->AddComponent<ui::Image>()->SetColor(Color{1, 0, 0, 1});
  button->AddComponent<ui::Button>()->OnClick().AddListener([&clicks] { clicks.push_back("clicked"); });

  engine::Screen::SetResolution(kWidth / 2, kHeight / 2);
  // This step lets the follower resize the device; without it the frame would still have the old
  // size.
  sim.StepFrames(1);
  const engine::RgbaImage image = DrawFrame();
  ASSERT_EQ(image.width, kWidth / 2);
  ASSERT_EQ(image.height, kHeight / 2);
  // With a kWidth of 320 the new width is 160, so x is 120 and left is 40. The button starts at 80
  // now, but at 160 in the old layout, where a click at 120 would miss.
  const int x = kWidth / 2 * 3 / 4;
  const int left = kWidth / 2 / 4;
  const int y = kHeight / 4;
  EXPECT_PRED3(NearPixel, ScreenPixel(image, x, y), ToPixel(Color{1, 0, 0, 1}), 1);
  EXPECT_PRED3(NearPixel, ScreenPixel(image, left, y), ToPixel(Color::Black()), 1);

  for (int at : {left, x}) {
    events.Input().Press({static_cast<float>(at), static_cast<float>(y)});
    events.Input().Release({static_cast<float>(at), static_cast<float>(y)});
    sim.StepFrames(1);
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"clicked"}) << "only the press over the drawn button clicks it";
}

}  // namespace
