/*
 * Checks that an offer pulses just while the rewarded button inside it can be pressed, with the
 * network state as the switch. The pulse sits on the parent object and the button on a child.
 */
#include "ui/animations/ButtonPulseAnimationBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "services/QelAd.h"
#include "tests/ui/buttons/RewardedButtonScene.h"
#include "ui/buttons/GameRewardedButtonElement.h"

namespace {

using Game::Scripts::Behaviours::ButtonPulseAnimationBehaviour;
using Game::Scripts::Views::Elements::GameRewardedButtonElement;

TEST(ButtonPulseAnimationBehaviourTest, ThePulseRunsWhileTheRewardedButtonInItCanBePressed) {
  ui_buttons_test::RewardedButtonScene scene;
  engine::tween::TweenManager tweens{scene.run.sim.engine};
  engine::GameObject* holder = engine::GameObject::Create("Offer");
  // Kept inactive until the button is its child and the pulse has its target, because the pulse
  // looks for the button itself: RewardedButton is never assigned here.
  holder->SetActive(false);
  GameRewardedButtonElement* rewarded = scene.Make<GameRewardedButtonElement>();
  scene.object->SetParent(holder, false);
  scene.object->SetActive(true);
  auto* pulse = holder->AddComponent<ButtonPulseAnimationBehaviour>();
  pulse->AnimationTarget = &holder->GetTransform();
  holder->SetActive(true);
  EXPECT_EQ(pulse->RewardedButton.Get(), rewarded);
  EXPECT_TRUE(pulse->IsPulsing());
  // No frame is stepped after the change, so the pulse has to react to it at once.
  scene.run.SetOnline(false);
  EXPECT_FALSE(pulse->IsPulsing());
  scene.run.SetOnline(true);
  EXPECT_TRUE(pulse->IsPulsing());
}

}  // namespace
