/*
 * Checks the texts that pop up after a goal and when time is up, by switching their root object on
 * and sampling scale and colour as time is stepped. Switching on starts the growth, the flash and
 * the confetti; a kick-off reset must stop all of it and leave the text at scale zero, white and
 * switched off, ready for the next goal.
 */
#include "gameplay/display/GoalAnimBehaviour.h"

#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Behaviours::GoalAnimBehaviour;
using Game::Scripts::Behaviours::TimeUpAnimBehaviour;

class GoalAnimBehaviourTest : public DisplayTest {};

// Reads x alone, which stands for the whole scale in these tests.
float ScaleOf(const engine::ui::Text& text) { return text.GetTransform().LocalScale().x; }

TEST_F(GoalAnimBehaviourTest, SwitchedOnItShowsTheGoalTermBlowsTheConfettiAndFlashes) {
  GoalAnimBehaviour& goal = Spawn<GoalAnimBehaviour>(*pieces.GoalText);
  EXPECT_FALSE(goal.GetGameObject().ActiveSelf()) << "the panel switches it on after a goal";
  goal.GetGameObject().SetActive(true);
  engine::ui::Text& text = *goal.GoalText.Get();
  EXPECT_EQ(text.GetText(), "GOAL!");
  ASSERT_EQ(goal.Confetti.size(), 2u);
  for (const auto& confetti : goal.Confetti) EXPECT_TRUE(confetti->IsPlaying());
  bool dimmed = false;
  // The flash goes back and forth, so a dip is looked for in every frame. The lowest alpha would
  // be 191/255, about 0.75, and anything under 0.99 counts.
  for (int frame = 0; frame < 60; ++frame) {
    content.run.sim.StepFrames(1);
    dimmed = dimmed || text.GetColor().a < 0.99f;
  }
  EXPECT_TRUE(dimmed) << "the colour flashes toward 191/255 alpha";
}

/// Each text grows over one half and shrinks back over the other; a half is a share of the celebration time (4 s).
struct GrowCase {
  const char* name;
  // In seconds: 2.0 is 0.5 of the 4 s celebration and 3.0 is 0.75 of it.
  float half;
  std::function<engine::ui::Text*()> spawn;
};

TEST_F(GoalAnimBehaviourTest, TheGoalTextGrowsForTwoSecondsAndTheTimeUpTextForThreeThenBothShrinkBack) {
  const GrowCase cases[] = {
      {"goal", 2.0f, [this] { return Spawn<GoalAnimBehaviour>(*pieces.GoalText).GoalText.Get(); }},
      {"time up", 3.0f, [this] { return Spawn<TimeUpAnimBehaviour>(*pieces.TimeUpText).TimeUpText.Get(); }},
  };
  for (const GrowCase& growCase : cases) {
    SCOPED_TRACE(growCase.name);
    engine::ui::Text* text = growCase.spawn();
    ASSERT_NE(text, nullptr);
    GameObject& root = *text->GetGameObject().Parent();
    root.SetActive(true);
    EXPECT_FLOAT_EQ(ScaleOf(*text), 0.0f);
    // Four steps of half a half sample the curve. For the goal text they fall at 1, 2, 3 and 4.05
    // s, for the time-up text at 1.5, 3, 4.5 and 6.05 s; the extra 0.05 s lets the shrinking
    // finish.
    StepSeconds(0.5 * growCase.half);
    EXPECT_GT(ScaleOf(*text), 0.5f);
    StepSeconds(0.5 * growCase.half);
    EXPECT_NEAR(ScaleOf(*text), 1.0f, 0.06f) << "full size at the end of the first half";
    StepSeconds(0.5 * growCase.half);
    EXPECT_GT(ScaleOf(*text), 0.3f);
    StepSeconds(0.5 * growCase.half + 0.05);
    EXPECT_FLOAT_EQ(ScaleOf(*text), 0.0f) << "gone again by the end of the second half";
    root.SetActive(false);
  }
}

TEST_F(GoalAnimBehaviourTest, AKickOffResetStopsTheAnimationAndHidesTheText) {
  GoalAnimBehaviour& goal = Spawn<GoalAnimBehaviour>(*pieces.GoalText);
  goal.GetGameObject().SetActive(true);
  engine::ui::Text& text = *goal.GoalText.Get();
  // Stops in the middle of the two second growth, so scale and colour are both still being
  // animated when the reset comes.
  StepSeconds(1.03);
  goal.KickOffReset();
  EXPECT_FALSE(goal.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(ScaleOf(text), 0.0f);
  EXPECT_EQ(text.GetColor(), engine::Color::White());
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ScaleOf(text), 0.0f) << "no tween runs on";
  EXPECT_EQ(text.GetColor(), engine::Color::White());

  goal.GetGameObject().SetActive(true);
  StepSeconds(2.0);
  EXPECT_NEAR(ScaleOf(text), 1.0f, 0.06f) << "the next goal grows it from nothing again";
}

}  // namespace
}  // namespace display_test
