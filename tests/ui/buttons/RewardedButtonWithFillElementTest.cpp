/*
 * Checks a rewarded button that counts down while it can be clicked, shows the remaining share as
 * an image fill and locks when the time is up. The fixture sets a 4 s countdown on the inactive
 * button and records the class-wide finished and toggled events. The tests activate the object,
 * step simulated time and switch the connection off and on.
 */
#include "ui/buttons/RewardedButtonWithFillElement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/QelAd.h"
#include "tests/ui/buttons/RewardedButtonScene.h"

namespace {

using Game::Scripts::Views::Elements::RewardedButtonWithFillElement;

/// A skip-level button counting down 4 s, with its fill image.
class RewardedButtonWithFillElementTest : public ::testing::Test {
 protected:
  RewardedButtonWithFillElementTest() {
    rewarded = scene.Make<RewardedButtonWithFillElement>();
    rewarded->Button = scene.button;
    rewarded->CountdownEnabledSetting = true;
    rewarded->DefaultValue = 4.0f;
    fill = engine::GameObject::Create("Fill", scene.object)->AddComponent<engine::ui::Image>();
    rewarded->CountDownFillImage = fill;
    finished = RewardedButtonWithFillElement::CountDownFinished().Subscribe([this] { ++countdownsFinished; });
    toggled = RewardedButtonWithFillElement::Toggled().Subscribe(
        [this](RewardedButtonWithFillElement*, bool enabled) { toggles.push_back(enabled); });
  }

  // The counter and the list are declared before the subscriptions, so they outlive the callbacks
  // that write to them.
  int countdownsFinished = 0;
  std::vector<bool> toggles;
  ui_buttons_test::RewardedButtonScene scene;
  RewardedButtonWithFillElement* rewarded = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::Subscription finished;
  engine::Subscription toggled;
};

TEST_F(RewardedButtonWithFillElementTest, TheFillRunsDownWithTheCountdownAndTheButtonLocksAtItsEnd) {
  scene.object->SetActive(true);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  scene.run.sim.StepSeconds(1.0);
  // One of four seconds is gone, so 3 / 4 = 0.75 remains; the tolerance of 0.02 equals 0.08 s and
  // absorbs the frame steps.
  EXPECT_NEAR(fill->FillAmount(), 0.75f, 0.02f);
  EXPECT_TRUE(scene.button->IsEnabled());
  // Brings the total to 4.1 s, just past the end of the countdown.
  scene.run.sim.StepSeconds(3.1);
  EXPECT_EQ(countdownsFinished, 1);
  EXPECT_FALSE(rewarded->IsClickable());
  EXPECT_FALSE(scene.button->IsEnabled());
  EXPECT_EQ(toggles.back(), false);
  scene.run.SetOnline(false);
  scene.run.SetOnline(true);
  EXPECT_FALSE(rewarded->IsClickable()) << "locked for good: availability is no longer followed";
}

TEST_F(RewardedButtonWithFillElementTest, ALockedButtonHoldsItsFillAndAReactivationRestartsTheCountdown) {
  scene.object->SetActive(true);
  scene.run.sim.StepSeconds(1.0);
  // Losing the connection is what locks the button here, with about 3 of the 4 seconds left.
  scene.run.SetOnline(false);
  const float held = fill->FillAmount();
  scene.run.sim.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), held) << "the countdown pauses while the button is locked";
  scene.run.SetOnline(true);
  // Connection is restored first, so the reset to a full fill and 4 s comes with the reactivation
  // of an available button.
  scene.object->SetActive(false);
  scene.object->SetActive(true);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(rewarded->RemainingTime(), 4.0f);
}

}  // namespace
