/*
 * Checks where an arrow stands over a level bar as the fill jumps, animates, fills up or outlives
 * it. The fixture adds the arrow to the bar's scene; tests change the bar, step frames, and read
 * the arrow's position and whether its coroutine runs. The expected x is -144 at an empty fill, 6
 * at half and 156 at full, which is 300 times the fill minus 144.
 */
#include "ui/ArrowBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/coroutine/CoroutineController.h"
#include "framework/log/QelLog.h"
#include "tests/ui/LevelBarScene.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using Game::Scripts::UI::ArrowBehaviour;
using level_bar_test::LevelBarScene;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

/// The level bar with an arrow over it at height 12, following under the key "LevelBarArrow".
class ArrowBehaviourTest : public LevelBarScene {
 protected:
  ArrowBehaviourTest() {
    GameObject* object = GameObject::Create("Arrow", root);
    // The object stays inactive until the bar and the key are set, so that activation finds both.
    object->SetActive(false);
    RectTransform::Of(*object).SetAnchoredPosition({0.0f, 12.0f});
    arrow = object->AddComponent<ArrowBehaviour>();
    arrow->LevelBar = bar;
    arrow->SetArrowCoroutine("LevelBarArrow");
    object->SetActive(true);
  }

  engine::ui::Vector2 ArrowAt() const { return RectTransform::Of(arrow->GetGameObject()).AnchoredPosition(); }
  bool Following() const { return CoroutineController::IsCoroutineRunning("LevelBarArrow"); }

  ArrowBehaviour* arrow = nullptr;
};

TEST_F(ArrowBehaviourTest, TheArrowSnapsToTheFillWhenShown) {
  bar->SetValues(1, 1, 2);
  // The fixture already activated the arrow, so it is hidden and shown again to make it snap to
  // the half fill.
  arrow->GetGameObject().SetActive(false);
  arrow->GetGameObject().SetActive(true);
  EXPECT_FLOAT_EQ(ArrowAt().x, 6.0f) << "the fill's edge at the centre, plus the offset";
  EXPECT_FLOAT_EQ(ArrowAt().y, 12.0f);
  EXPECT_FALSE(Following());
}

TEST_F(ArrowBehaviourTest, TheArrowFollowsTheAnimationAndGoesOnFollowingABarThatDidNotFill) {
  bar->SetValues(1, 0, 2);
  bar->ApplyResult(1);
  EXPECT_TRUE(Following());
  std::vector<float> xs;
  // 70 frames are about 1.17 s, enough for the bar's animation to end; frame 40 falls inside it.
  for (int frame = 0; frame < 70; ++frame) {
    run.sim.StepFrames(1);
    xs.push_back(ArrowAt().x);
  }
  EXPECT_FALSE(bar->IsAnimating());
  EXPECT_FLOAT_EQ(xs.front(), -144.0f);
  EXPECT_FLOAT_EQ(xs.back(), 6.0f);
  EXPECT_GT(xs[40], xs.front());
  EXPECT_LT(xs[40], xs.back()) << "it moves with the fill";

  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  arrow->StartArrowMovement();
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "ALREADY exists! Key: LevelBarArrow"))
      << "a second follow is refused";
  // Moving the fill by hand shows that the refused start left the running follow intact.
  fill->SetFillAmount(1.0f);
  run.sim.StepFrames(1);
  EXPECT_FLOAT_EQ(ArrowAt().x, 156.0f) << "the first follow goes on";

  arrow->GetGameObject().SetActive(false);
  EXPECT_FALSE(Following());
}

TEST_F(ArrowBehaviourTest, AFullBarStopsTheArrowAtTheEmptiedFill) {
  bar->SetValues(1, 1, 2);
  bar->ApplyResult(1);
  run.sim.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_FALSE(Following());
  EXPECT_FLOAT_EQ(ArrowAt().x, -144.0f);
  // A follower would go to 6 at half fill, so staying at -144 proves the follow has ended.
  fill->SetFillAmount(0.5f);
  run.sim.StepFrames(2);
  EXPECT_FLOAT_EQ(ArrowAt().x, -144.0f) << "it no longer follows";
}

TEST_F(ArrowBehaviourTest, ADestroyedArrowNoLongerHearsTheBar) {
  // The frame after this call lets the destruction take effect before the bar changes. The arrow
  // pointer must not be used from here on.
  engine::Object::Destroy(&arrow->GetGameObject());
  run.sim.StepFrames(1);
  bar->SetValues(1, 0, 2);
  bar->ApplyResult(1);
  EXPECT_FALSE(Following());
  // Plays the animation out with no arrow left; the test only needs this to finish without
  // touching the destroyed object.
  run.sim.StepSeconds(1.1);
}

}  // namespace
