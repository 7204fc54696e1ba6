/*
 * Checks a gate that disables a button and shows an icon while there is no connection. The fixture
 * brings the core up, then builds the object inactive, so that the button and the icon are wired
 * before activation; the tests then activate it and switch the network. The gate disables through
 * a lock of its own, which combines with locks held under other keys.
 */
#include "ui/buttons/InternetRequiredButtonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/ui/buttons/GateScene.h"
#include "ui/buttons/ButtonElement.h"

namespace {

using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::InternetRequiredButtonBehaviour;

class InternetRequiredButtonBehaviourTest : public ::testing::Test {
 protected:
  InternetRequiredButtonBehaviourTest() {
    run.BringUp();
    object = engine::GameObject::Create("Leaderboard");
    object->SetActive(false);
    button = object->AddComponent<ButtonElement>();
    gate = object->AddComponent<InternetRequiredButtonBehaviour>();
    // Called once the button is on the object, because it looks the button up there.
    gate->Validate();
  }
  engine::GameObject* Icon() const { return gate->NoInternetIcon.Get(); }

  ui_buttons_test::GateRun run;
  engine::GameObject* object = nullptr;
  ButtonElement* button = nullptr;
  InternetRequiredButtonBehaviour* gate = nullptr;
};

TEST_F(InternetRequiredButtonBehaviourTest, ValidateFindsTheButtonAndMakesAnInactiveIconUnderIt) {
  EXPECT_EQ(gate->Button.Get(), button);
  ASSERT_NE(Icon(), nullptr);
  EXPECT_EQ(Icon()->Name(), "NoInternetIcon");
  EXPECT_EQ(Icon()->Parent(), object);
  EXPECT_FALSE(Icon()->ActiveSelf());
}

TEST_F(InternetRequiredButtonBehaviourTest, TheButtonFollowsTheConnectionFromItsCreation) {
  // Goes offline before the object is activated, so no later change announces it: the gate has to
  // read the current state when it starts.
  run.SetOnline(false);
  object->SetActive(true);
  EXPECT_FALSE(button->IsEnabled()) << "created while offline";
  EXPECT_TRUE(Icon()->ActiveSelf());
  run.SetOnline(true);
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_FALSE(Icon()->ActiveSelf());
  run.SetOnline(false);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_TRUE(Icon()->ActiveSelf());
}

TEST_F(InternetRequiredButtonBehaviourTest, ComingBackOnlineLeavesAnotherKeysLockInPlace) {
  object->SetActive(true);
  button->SetEnable(false, "Tutorial");
  run.SetOnline(false);
  run.SetOnline(true);
  EXPECT_FALSE(button->IsEnabled());
  // The icon follows the connection and not the button: it is off here although "Tutorial" still
  // keeps the button disabled.
  EXPECT_FALSE(Icon()->ActiveSelf());
  button->SetEnable(true, "Tutorial");
  EXPECT_TRUE(button->IsEnabled());
}

}  // namespace
