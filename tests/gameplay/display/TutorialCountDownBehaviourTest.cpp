/*
 * Drives the tutorial countdown text through its colour flashes in simulated time and reads the
 * colour at chosen moments. The text's own colour is whatever it has when the object is switched
 * on, and switching off brings it back.
 */
#include "gameplay/display/TutorialCountDownBehaviour.h"

#include "engine/ui/Text.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Behaviours::TutorialCountDownBehaviour;

class TutorialCountDownBehaviourTest : public DisplayTest {};

TEST_F(TutorialCountDownBehaviourTest, ItFlashesToWhiteFourTimesFromItsOwnColourAndGetsThatColourBack) {
  TutorialCountDownBehaviour& countDown = Spawn<TutorialCountDownBehaviour>(*pieces.TutorialCountDown);
  auto& text = *countDown.GetComponent<engine::ui::Text>();
  // Red has to be set while the object is off, so that switching it on starts the flashes from
  // red.
  countDown.GetGameObject().SetActive(false);
  const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
  text.SetColor(red);
  countDown.GetGameObject().SetActive(true);

  StepSeconds(0.5);
  const float halfway = text.GetColor().g;
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.8f);
  // One flash lasts a second, so 0.5 s and 1.5 s are the same point of two flashes; the further
  // 2.6 s reach 4.1 s, just past the fourth.
  StepSeconds(1.0);
  EXPECT_NEAR(text.GetColor().g, halfway, 0.05f) << "the second flash starts again from red";
  StepSeconds(2.6);
  EXPECT_EQ(text.GetColor(), engine::Color::White()) << "four flashes, then it stays white";

  countDown.GetGameObject().SetActive(false);
  EXPECT_EQ(text.GetColor(), red);
}

TEST_F(TutorialCountDownBehaviourTest, SwitchedOffMidFlashItStopsAtItsOwnColour) {
  TutorialCountDownBehaviour& countDown = Spawn<TutorialCountDownBehaviour>(*pieces.TutorialCountDown);
  auto& text = *countDown.GetComponent<engine::ui::Text>();
  const engine::Color authored = text.GetColor();
  StepSeconds(0.4);
  countDown.GetGameObject().SetActive(false);
  StepSeconds(1.0);
  EXPECT_EQ(text.GetColor(), authored);
}

}  // namespace
}  // namespace display_test
