/*
 * Drives one slider through its setters and through simulated pointer input, and checks its value,
 * the change events it raises and the layout of its fill and handle. The fixture puts the slider
 * on a 400 × 40 image at (100, 100) and gathers each raised value in a list. Pointer tests queue
 * input on the event system and then step the engine before they read the value.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::Vector2;

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui_test::MakeCanvas();
    object = ui_test::MakeImage("slider", canvas, 100, 100, 400, 40);
    slider = object->AddComponent<Slider>();
    slider->OnValueChanged().AddListener([this](float value) { changes.push_back(value); });
  }

  std::vector<float> changes;
  testing_support::SimulatedEngine sim;
  // Built from the engine, so it must stay declared after sim: members are initialised in order of
  // declaration.
  engine::ui::EventSystem events{sim.engine};
  GameObject* object = nullptr;
  Slider* slider = nullptr;
};

TEST_F(SliderTest, TheValueIsClampedToTheRangeAndRoundedWhenWhole) {
  struct Case {
    float min;
    float max;
    bool whole;
    float input;
    float expected;
  };
  // Halves round away from zero and whole numbers stay in range: 12.7 gives 10, not 13. The last
  // two rows have a minimum above the maximum, and the slider then accepts 0 to 10 all the same.
  const std::vector<Case> cases = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},       {0, 1, false, 7, 1},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.5f, 4},     {0, 10, true, 12.7f, 10},
      {-5, 5, true, -2.6f, -3},    {10, 0, false, 4, 4},       {10, 0, false, 11, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.input);
    // One slider serves all the cases, so the range is opened wide and rounding turned off first;
    // otherwise the limits of the case before could alter the new ones.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(-100);
    slider->SetMaxValue(100);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
  }
}

TEST_F(SliderTest, ChangesAreRaisedOnlyWhenTheValueMovesAndANarrowerRangeMovesIt) {
  slider->SetMaxValue(10);
  slider->SetValue(8);
  slider->SetValue(8);
  slider->SetValueWithoutNotify(9);
  // The value is 9 by now, set silently, so this clamps it to 5 and raises that. The second 8 was
  // no change and raised nothing.
  slider->SetMaxValue(5);
  EXPECT_EQ(changes, (std::vector<float>{8, 5}));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheRectangle) {
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(true);
  events.Input().Press({200, 120});
  sim.StepFrames(1);
  // The press is 100 units into a width of 400, so 0.25 of the range. The move to 430 gives 330 /
  // 400 = 0.825, and 82.5 rounds up to 83.
  EXPECT_FLOAT_EQ(slider->Value(), 25);
  events.Input().Move({430, 120});
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 83);
  events.Input().Move({900, 120});
  events.Input().Release({900, 120});
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 100) << "dragging past the end holds at the maximum";

  slider->SetInteractable(false);
  // A press here gave 25 above, so a value still at 100 shows that the press was ignored.
  events.Input().Press({200, 120});
  events.Input().Release({200, 120});
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(slider->Value(), 100);
}

TEST_F(SliderTest, TheFillStretchesToTheValueAndTheHandleSitsOnIt) {
  GameObject* fill = ui_test::MakeRect("fill", object, 0, 0, 0, 0);
  GameObject* handle = ui_test::MakeRect("handle", object, 0, 0, 20, 40);
  slider->SetFillRect(&RectTransform::Of(*fill));
  slider->SetHandleRect(&RectTransform::Of(*handle));
  slider->SetValue(0.3f);
  EXPECT_EQ(RectTransform::Of(*fill).AnchorMax(), Vector2(0.3f, 1.0f));
  EXPECT_FLOAT_EQ(RectTransform::Of(*fill).GetRect().width, 120.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(*handle).AnchorMin().x, 0.3f);

  slider->SetDirection(Slider::Direction::RightToLeft);
  // The fill now grows from the right edge, so its left anchor is 1 - 0.3 = 0.7.
  EXPECT_EQ(RectTransform::Of(*fill).AnchorMin(), Vector2(0.7f, 0.0f));
  EXPECT_EQ(RectTransform::Of(*fill).AnchorMax(), Vector2(1.0f, 1.0f));
}

}  // namespace
