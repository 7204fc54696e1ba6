/*
 * Drives a button with simulated pointer input and follows its press animation: the face sinks,
 * stays down while held, and rises on release. Position, color and state are read between frames,
 * because a quick tap must still show the whole movement. The shadow has its own offset and is
 * optional; leaving out its image costs a warning but does not stop the face.
 */
#include "ui/buttons/ButtonClickAnimationBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/log/QelLog.h"
#include "tests/support/LogRecorder.h"
#include "tests/ui/buttons/ButtonTestScene.h"

namespace {

using Game::Scripts::Behaviours::ButtonAnimationState;
using Game::Scripts::Behaviours::ButtonClickAnimationBehaviour;
using ui_buttons_test::ButtonScene;
using ui_buttons_test::Log;

class ButtonClickAnimationBehaviourTest : public ::testing::Test {
 protected:
  static constexpr engine::Color kRest{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kPressed{0.5f, 0.5f, 0.5f, 1.0f};

  void SetUp() override {
    scene.AddButton();
    // A child of the button, so it already travels with the face. Its own offset of 4 comes on
    // top: when the face sinks by 10, the shadow sinks by 10 - 4 = 6 on screen.
    shadow = ui_test::MakeImage("shadow", scene.object, 0, -8, 300, 120);
    press = scene.object->AddComponent<ButtonClickAnimationBehaviour>();
    press->Movement = {0.0f, -10.0f};
    press->DefaultColor = kRest;
    press->PressedColor = kPressed;
    press->ShadowMovement = {0.0f, 4.0f};
    // The rest height is read after one frame, once the new component has taken part in an update.
    scene.sim.StepFrames(1);
    restY = FaceY();
  }

  float FaceY() const { return scene.object->GetTransform().LocalPosition().y; }
  float ShadowY() const { return shadow->GetTransform().LocalPosition().y; }
  engine::Color FaceColor() const { return scene.object->GetComponent<engine::ui::Image>()->GetColor(); }

  // Declared before the scene, which is built from it.
  Log log;
  ButtonScene scene{log};
  engine::GameObject* shadow = nullptr;
  ButtonClickAnimationBehaviour* press = nullptr;
  float restY = 0.0f;
};

TEST_F(ButtonClickAnimationBehaviourTest, ATapShorterThanThePressPlaysTheWholeSinkBeforeTheRise) {
  // Press and release both arrive before the first frame, so the release is already known when the
  // sink begins.
  scene.events.Input().Press(ButtonScene::kInside);
  scene.events.Input().Release(ButtonScene::kInside);
  scene.sim.StepFrames(1);
  EXPECT_EQ(press->State(), ButtonAnimationState::AnimatingDown);
  // The color changes at once, while the face is still moving.
  EXPECT_EQ(FaceColor(), kPressed);

  std::vector<float> heights;
  std::vector<ButtonAnimationState> states;
  for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
    scene.sim.StepFrames(1);
    heights.push_back(FaceY());
    // Stores a state only when it differs from the last one, so the list shows the order of states
    // and not their length.
    if (states.empty() || states.back() != press->State()) states.push_back(press->State());
  }
  // The lowest sampled height is the full 10 units down, so the early release did not cut the sink
  // short.
  EXPECT_FLOAT_EQ(*std::min_element(heights.begin(), heights.end()), restY - 10.0f);
  EXPECT_EQ(states, (std::vector<ButtonAnimationState>{ButtonAnimationState::AnimatingDown,
                                                       ButtonAnimationState::AnimatingUp, ButtonAnimationState::Idle}));
  EXPECT_FLOAT_EQ(FaceY(), restY);
  EXPECT_EQ(FaceColor(), kRest);
}

TEST_F(ButtonClickAnimationBehaviourTest, AHeldPressStaysDownAndItsShadowMovesWithIt) {
  press->HasShadow = true;
  press->ShadowImage = &engine::ui::RectTransform::Of(*shadow);
  // Taken before the press, as the shadow's expected position is relative to it.
  const float shadowRest = ShadowY();
  scene.Press();
  scene.sim.StepSeconds(0.3);
  EXPECT_EQ(press->State(), ButtonAnimationState::Down);
  EXPECT_FLOAT_EQ(FaceY(), restY - 10.0f);
  EXPECT_FLOAT_EQ(ShadowY(), shadowRest + 4.0f);

  scene.Press();
  EXPECT_EQ(press->State(), ButtonAnimationState::Down) << "a second press while down is ignored";
  scene.Release();
  // From Down the rise starts with the release itself, without waiting for a frame.
  EXPECT_EQ(press->State(), ButtonAnimationState::AnimatingUp);
  scene.sim.StepSeconds(0.2);
  EXPECT_EQ(press->State(), ButtonAnimationState::Idle);
  EXPECT_FLOAT_EQ(FaceY(), restY);
  EXPECT_FLOAT_EQ(ShadowY(), shadowRest);
}

TEST_F(ButtonClickAnimationBehaviourTest, AShadowWithoutItsImageIsReportedOnEveryPress) {
  testing_support::LogRecorder recorder;
  // A static switch: on for the taps whose warnings are counted, and off again before the checks.
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = true;
  press->HasShadow = true;
  for (int tap = 0; tap < 2; ++tap) {
    scene.Tap();
    // Long enough for the sink and the rise, so the second tap starts from Idle and gives its own
    // warning.
    scene.sim.StepSeconds(0.3);
  }
  Qelvane::Plugins::QelLog::QelLog::IsDebugModeOn = false;
  EXPECT_EQ(recorder.Count(engine::LogType::Warning, "[button]: Button is marked as HasShadow but no shadow image"), 2);
  EXPECT_FLOAT_EQ(FaceY(), restY) << "the image alone still animates";
}

}  // namespace
