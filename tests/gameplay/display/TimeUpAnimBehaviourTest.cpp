/*
 * Switches the time-up text on, lets its animation run for a second, then switches it off and
 * checks that its scale is back at zero.
 */
#include "gameplay/display/TimeUpAnimBehaviour.h"

#include "engine/ui/Text.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Behaviours::TimeUpAnimBehaviour;

class TimeUpAnimBehaviourTest : public DisplayTest {};

TEST_F(TimeUpAnimBehaviourTest, SwitchingTheTimeUpTextOffResetsIt) {
  TimeUpAnimBehaviour& timeUp = Spawn<TimeUpAnimBehaviour>(*pieces.TimeUpText);
  timeUp.GetGameObject().SetActive(true);
  engine::ui::Text& text = *timeUp.TimeUpText.Get();
  EXPECT_EQ(text.GetText(), "TIME'S UP!");
  StepSeconds(1.0);
  timeUp.GetGameObject().SetActive(false);
  EXPECT_FLOAT_EQ(text.GetTransform().LocalScale().x, 0.0f);
  // A further second while switched off: an animation left running would move the scale away from
  // zero again.
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(text.GetTransform().LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace display_test
