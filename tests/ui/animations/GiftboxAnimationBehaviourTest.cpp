/*
 * Plays the gift box opening with its authored animator and follows it along the simulated clock.
 * StartAnimation sets it off; the flash, completion callback, confetti, vibration and disappearing
 * box then come at their own moments. The box is played twice in one test, because a finished run
 * has to leave it able to play again.
 */
#include "ui/animations/GiftboxAnimationBehaviour.h"

#include <gtest/gtest.h>

#include "content/LootboxPopupTemplate.h"
#include "core/models/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using Game::Scripts::Behaviours::GiftboxAnimationBehaviour;
using Game::Scripts::Models::PlayerData;

// The logged text by which the test counts vibrations.
constexpr const char* kVibration = "Vibration requested";

/// The authored gift box animator on a box with its flash and confetti, over a brought-up game.
class GiftboxAnimationBehaviourTest : public ::testing::Test {
 protected:
  GiftboxAnimationBehaviourTest() {
    run.BringUp();
    GameObject* object = GameObject::Create("Giftbox");
    box = object->AddComponent<GiftboxAnimationBehaviour>();
    box->Animator = object->AddComponent<engine::Animator>(Game::Zintar::Content::GiftboxController());
    box->Root = GameObject::Create("Box", object);
    box->FlashParticle = GameObject::Create("Flash", object);
    // Flash and confetti start switched off, so finding them active later means that the animation
    // turned them on.
    box->FlashParticle->SetActive(false);
    box->Confetti = GameObject::Create("Confetti", object);
    box->Confetti->SetActive(false);
    run.sim.StepSeconds(0.1);
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  GiftboxAnimationBehaviour* box = nullptr;
};

// The checks fall at about 0.1 s (flash), 0.5 s (lid open, callback run), 0.75 s (box and flash
// gone) and 1.35 s (idle, confetti gone).
TEST_F(GiftboxAnimationBehaviourTest, TheLidOpeningCompletesOnceVibratesAndTheBoxGoesWhileIdleTakesTheConfettiAway) {
  int completions = 0;
  box->StartAnimation([&] { ++completions; });
  run.sim.StepSeconds(0.1);
  EXPECT_TRUE(box->FlashParticle->ActiveSelf()) << "the flash shows as the opening begins";
  EXPECT_EQ(completions, 0);
  run.sim.StepSeconds(0.4);
  EXPECT_EQ(completions, 1) << "the lid has opened";
  EXPECT_TRUE(box->Confetti->ActiveSelf());
  EXPECT_EQ(recorder.Count(engine::LogType::Info, kVibration), 1);
  EXPECT_TRUE(box->Root->ActiveSelf());
  run.sim.StepSeconds(0.25);
  EXPECT_FALSE(box->Root->ActiveSelf()) << "the box goes a moment after the lid";
  EXPECT_FALSE(box->FlashParticle->ActiveSelf());
  // The play flag is off before the animator is idle, so it cannot be used to tell when the
  // confetti goes.
  EXPECT_FALSE(box->Animator->GetBool(GiftboxAnimationBehaviour::kPlayParameter));
  EXPECT_TRUE(box->Confetti->ActiveSelf()) << "until the animator is idle again";
  run.sim.StepSeconds(0.6);
  EXPECT_TRUE(box->Animator->GetCurrentStateInfo().IsName("Idle"));
  EXPECT_FALSE(box->Confetti->ActiveSelf());
  EXPECT_EQ(completions, 1);

  PlayerData::SetVibration(false);
  // The first run left Root inactive, so Show comes before the second start.
  box->Show();
  box->StartAnimation([&] { ++completions; });
  run.sim.StepSeconds(1.5);
  EXPECT_EQ(completions, 2) << "the box plays again";
  // The recorder still holds the first run's entry, so a total of 1 means that the second run
  // added none.
  EXPECT_EQ(recorder.Count(engine::LogType::Info, kVibration), 1) << "no vibration with vibration off";
}

}  // namespace
