/*
 * Checks a play button whose idle animation and wave images are shut off by a press and whose
 * animation starts again on release. The fixture builds a two-state animator and two coloured
 * waves, wires them in while the object is inactive, then activates it and steps one frame. The
 * tests press and release through the scene and compare its log with the expected order of events.
 */
#include "ui/buttons/PlayButtonElement.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "tests/ui/buttons/ButtonTestScene.h"

namespace {

using Game::Scripts::Views::Elements::PlayButtonElement;
using ui_buttons_test::ButtonScene;
using ui_buttons_test::Log;

class PlayButtonElementTest : public ::testing::Test {
 protected:
  // The alpha is nonzero and the colour is not plain white, so the waves' check can tell that
  // hiding clears the alpha alone and keeps the colour.
  static constexpr engine::Color kWave{0.2f, 0.9f, 0.4f, 0.8f};

  void SetUp() override {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"Still", "Normal"}) {
      engine::AnimatorState state;
      state.name = name;
      state.loop = true;
      controller->states.push_back(state);
    }
    scene.object->SetActive(false);
    animator = scene.object->AddComponent<engine::Animator>(controller);
    play = scene.AddButton<PlayButtonElement>();
    play->Animator = animator;
    for (int index = 0; index < 2; ++index) {
      auto* wave = ui_test::MakeImage("wave", scene.object, 0, 0, 300, 120)->GetComponent<engine::ui::Image>();
      wave->SetColor(kWave);
      play->Waves.push_back(wave);
    }
    scene.object->SetActive(true);
    scene.sim.StepFrames(1);
  }

  // Both conditions are needed: the state could be "Normal" on an animator that is switched off.
  bool PlaysIdle() const { return animator->Enabled() && animator->GetCurrentStateInfo().IsName("Normal"); }
  void ExpectWavesHidden() const {
    for (const auto& wave : play->Waves) {
      const engine::Color color = wave->GetColor();
      EXPECT_EQ(color, (engine::Color{kWave.r, kWave.g, kWave.b, 0.0f}));
    }
  }

  Log log;
  ButtonScene scene{log};
  engine::Animator* animator = nullptr;
  PlayButtonElement* play = nullptr;
};

TEST_F(PlayButtonElementTest, TheIdleAnimationStopsWhileHeldAndPlaysAgainOnRelease) {
  EXPECT_TRUE(PlaysIdle()) << "enabling plays the idle state";
  scene.Press();
  EXPECT_FALSE(animator->Enabled());
  ExpectWavesHidden();

  // Moves the animator off the idle state while held, so the release has to play "Normal" again
  // and not merely enable the animator.
  animator->Play("Still");
  scene.Release();
  scene.sim.StepFrames(1);
  EXPECT_TRUE(PlaysIdle());
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "exit"}));
}

TEST_F(PlayButtonElementTest, APressOnTheNonInteractableButtonStillStopsTheIdleAnimationUntilRelease) {
  play->SetInteractable(false, "tutorial");
  scene.Press();
  EXPECT_FALSE(animator->Enabled());
  ExpectWavesHidden();
  scene.Release();
  scene.sim.StepFrames(1);
  EXPECT_TRUE(PlaysIdle());
  EXPECT_EQ(log, Log{}) << "the press itself was refused";
}

}  // namespace
