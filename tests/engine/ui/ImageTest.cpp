/*
 * Checks the limits of an image's fill amount, including infinities and values that are not
 * numbers, and how the native size is taken over from a sprite. Each test builds its image on a
 * fresh canvas and reads the result back straight after the call, without stepping a frame.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Axis;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::Vector2;

class ImageTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(ImageTest, TheFillAmountStaysWithinZeroAndOne) {
  struct Case {
    float input;
    float expected;
  };
  const std::vector<Case> cases = {{0.3f, 0.3f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.7f, 1}, {INFINITY, 1}, {-INFINITY, 0}};
  Image* image = ui_test::MakeImage("bar", ui_test::MakeCanvas(), 0, 0, 100, 10)->GetComponent<Image>();
  image->SetType(engine::ui::ImageType::Filled);
  image->SetFillMethod(engine::ui::FillMethod::Horizontal);
  for (const Case& c : cases) {
    image->SetFillAmount(c.input);
    EXPECT_EQ(image->FillAmount(), c.expected) << c.input;
  }
}

TEST_F(ImageTest, AFillAmountThatIsNotANumberIsLoggedAndBecomesZero) {
  // Set up ahead of the call so that it catches the error, which must contain the object's name.
  testing_support::LogRecorder recorder;
  Image* image = ui_test::MakeImage("bar", ui_test::MakeCanvas(), 0, 0, 100, 10)->GetComponent<Image>();
  // NaN compares false with both limits, so clamping by comparison alone would let it through.
  image->SetFillAmount(NAN);
  EXPECT_EQ(image->FillAmount(), 0.0f);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "bar"));
}

TEST_F(ImageTest, NativeSizeIsTheSpritesPixelSize) {
  GameObject* object = ui_test::MakeImage("icon", ui_test::MakeCanvas(), 0, 0, 100, 100);
  Image* image = object->GetComponent<Image>();
  RectTransform& rect = RectTransform::Of(*object);
  // The anchors now span the whole 1080 × 1920 canvas and the size of 100 × 100 is added on top,
  // which gives the 1180 × 2020 expected below.
  rect.SetAnchorMax({1, 1});
  image->SetNativeSize();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(1180, 2020)) << "without a sprite nothing changes";

  image->SetSprite(Sprite{"coin", {64, 48}});
  // Taking the sprite's size also moves the upper anchor onto the lower one. With stretched
  // anchors, the canvas size would still be added to the 64 × 48.
  image->SetNativeSize();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(64, 48));
  EXPECT_EQ(rect.AnchorMax(), rect.AnchorMin());
  EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::GetPreferredSize(rect, Axis::Horizontal), 64.0f);
}

}  // namespace
