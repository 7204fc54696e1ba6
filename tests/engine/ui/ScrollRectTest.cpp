/*
 * Drives a vertical scroll view with simulated pointer input and stepped frames, then checks the
 * content's anchored position, the normalized position and the velocity. The 1500-unit content in
 * a 500-unit view leaves 1000 units of travel: y runs from 0 at the top to 1000 at the bottom,
 * while the normalized position runs from 1 down to 0. Tests that expect exact positions after a
 * drag turn inertia off first, as the content would otherwise glide on after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;
using engine::ui::Vector2;

class ScrollRectTest : public ::testing::Test {
 protected:
  /// A 300 × 500 viewport at (100, 100) showing the top of a 300 × 1500 content anchored to its top.
  void SetUp() override {
    GameObject* canvas = ui_test::MakeCanvas();
    GameObject* view = ui_test::MakeImage("view", canvas, 100, 100, 300, 500);
    view->AddComponent<engine::ui::Mask>();
    scroll = view->AddComponent<ScrollRect>();
    GameObject* contentObject = GameObject::Create("content", view);
    content = &RectTransform::Of(*contentObject);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 1500});
    ui_test::MakeImage("row", contentObject, 0, 0, 300, 1500);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Added at the end of the setup, and it records only the vertical part of each reported
    // position.
    scroll->OnValueChanged().AddListener([this](Vector2 position) { changes.push_back(position.y); });
  }

  // Takes screen points. Each input state gets a frame of its own, so press, moves and release are
  // seen one by one. Going from y = 200 to 400 in 4 frames moves to 250, 300, 350 and 400. With
  // zero frames there would be no move at all.
  void Drag(Vector2 from, Vector2 to, int frames) {
    events.Input().Press(from);
    sim.StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
      events.Input().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      sim.StepFrames(1);
    }
    events.Input().Release(to);
    sim.StepFrames(1);
  }

  // Declared before the engine and therefore destroyed after it, so the listener's target outlives
  // the scene. The event system below is built from sim.engine and must stay after sim.
  std::vector<float> changes;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndTheNormalizedPositionFollows) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the top shows";
  scroll->SetInertia(false);
  // The content follows the pointer one to one: 200 units up gives y = 200, and 1 - 200 / 1000 =
  // 0.8.
  Drag({250, 200}, {250, 400}, 4);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 200.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.8f);
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.back(), 0.8f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtBothEnds) {
  scroll->SetInertia(false);
  Drag({250, 400}, {250, 150}, 3);
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.001f) << "pulling down past the top";
  // The pointer has to stay within the view, which spans y = 100 to 600, so one drag covers 440
  // units. Two reach 880; the third would make 1320 and is held at 1000.
  Drag({250, 150}, {250, 590}, 3);
  Drag({250, 150}, {250, 590}, 3);
  Drag({250, 150}, {250, 590}, 3);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1000.0f) << "pushing up past the bottom";
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 0.0001f);

  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  // Starts from the bottom end, so the 200 units go past the range to 1200.
  Drag({250, 150}, {250, 350}, 2);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1200.0f);
}

TEST_F(ScrollRectTest, SettingTheNormalizedPositionMovesTheContentWithinTheRange) {
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1000.0f);
  // The offset is (1 - value) × 1000, here 750. Values outside 0 to 1 act as the nearer end: -2
  // gives 1000 and 1.5 gives 0.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 750.0f);
  scroll->SetVerticalNormalizedPosition(-2.0f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1000.0f);
  scroll->SetNormalizedPosition({0.5f, 1.5f});
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
}

TEST_F(ScrollRectTest, AfterADragTheContentGlidesOnSlowsDownAndStaysInside) {
  Drag({250, 200}, {250, 300}, 5);
  const float released = content->AnchoredPosition().y;
  const float speed = scroll->Velocity().y;
  EXPECT_GT(speed, 100.0f);
  sim.StepFrames(10);
  EXPECT_GT(content->AnchoredPosition().y, released);
  EXPECT_LT(scroll->Velocity().y, speed);
  // Long enough for the glide to end. The velocity must reach exactly zero and not merely shrink,
  // and the content must then stand still.
  sim.StepSeconds(10);
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
  const float resting = content->AnchoredPosition().y;
  sim.StepFrames(5);
  EXPECT_EQ(content->AnchoredPosition().y, resting);
  EXPECT_LE(resting, 1000.0f);

  // At this speed the whole range takes 0.02 seconds, so 30 frames are ample to hit the end, where
  // the velocity is cleared too.
  scroll->SetVelocity({0, 50000});
  sim.StepFrames(30);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1000.0f) << "a fling stops at the end";
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, AContentShorterThanTheViewStaysAtItsTop) {
  content->SetSizeDelta({0, 200});
  scroll->SetInertia(false);
  Drag({250, 200}, {250, 400}, 2);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
  // A 200-unit content in a 500-unit view leaves no travel to divide by; the position then reads 0
  // although the content sits at its top, where a longer content reads 1.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

}  // namespace
