/*
 * Checks that one click publisher raises the same static event whether the clicks come from a game
 * button, a stock button or an event trigger, and that the tab publisher raises an event of its
 * own. In the first three tests the click source is on the object before the publisher, and taps
 * then play through the scene's pointer. Listeners and the scene write to one shared log, so the
 * order of its entries is the order of the calls.
 */
#include "ui/buttons/ButtonClickPublisherBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "tests/ui/buttons/ButtonTestScene.h"
#include "ui/buttons/TabClickPublisherBehaviour.h"

namespace {

using Game::Scripts::Behaviours::ButtonClickPublisherBehaviour;
using Game::Scripts::Behaviours::TabClickPublisherBehaviour;
using ui_buttons_test::ButtonScene;
using ui_buttons_test::Log;

class ButtonClickPublisherBehaviourTest : public ::testing::Test {
 protected:
  /// Subscribes a click-sound stand-in that logs under its name.
  engine::Subscription Listen(const std::string& name) {
    // The caller has to keep the returned subscription; resetting it silences that listener, which
    // is how the first test swaps "sound" for "music".
    return ButtonClickPublisherBehaviour::ButtonClicked().Subscribe([this, name] { log.push_back(name); });
  }

  Log log;
  // Declared after the log because the scene keeps a reference to it: members are destroyed in
  // reverse order, so the log outlives the scene.
  ButtonScene scene{log};
};

TEST_F(ButtonClickPublisherBehaviourTest, AGameButtonsClicksReachTheListenersPresentAtEachClick) {
  scene.AddButton();
  scene.object->AddComponent<ButtonClickPublisherBehaviour>();
  scene.Tap();
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "exit"})) << "no listener at creation";

  log.clear();
  engine::Subscription sound = Listen("sound");
  scene.Tap();
  // "sound" falls between "clicked" and "custom": the publisher is called with the button's click
  // event, after the scene's earlier subscription and before the custom action.
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "sound", "custom", "exit"}));

  log.clear();
  sound.Reset();
  engine::Subscription music = Listen("music");
  scene.Tap();
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "music", "custom", "exit"}));
}

TEST_F(ButtonClickPublisherBehaviourTest, StockButtonAndTriggerClicksAreRaisedUntilThePublisherGoes) {
  auto* stock = scene.object->AddComponent<engine::ui::Button>();
  stock->OnClick().AddListener([this] { log.push_back("other"); });
  auto* publisher = scene.object->AddComponent<ButtonClickPublisherBehaviour>();
  engine::Subscription sound = Listen("sound");
  scene.Tap();
  EXPECT_EQ(log, (Log{"other", "sound"}));

  log.clear();
  engine::Object::Destroy(publisher);
  // Gives the destruction a frame to take effect before the next tap.
  scene.sim.StepFrames(1);
  scene.Tap();
  EXPECT_EQ(log, Log{"other"}) << "only the publisher's own action left the button";
  EXPECT_EQ(stock->OnClick().ListenerCount(), 1u);

  log.clear();
  engine::Object::Destroy(stock);
  auto* trigger = scene.object->AddComponent<engine::ui::EventTrigger>();
  trigger->AddEntry(engine::ui::EventTriggerType::PointerClick).callback.AddListener([this](const auto&) {
    log.push_back("trigger");
  });
  scene.sim.StepFrames(1);
  publisher = scene.object->AddComponent<ButtonClickPublisherBehaviour>();
  scene.Tap();
  EXPECT_EQ(log, (Log{"trigger", "sound"}));
  engine::Object::Destroy(publisher);
  scene.sim.StepFrames(1);
  ASSERT_EQ(trigger->Triggers().size(), 1u) << "the authored entry stays";
}

TEST_F(ButtonClickPublisherBehaviourTest, ANonInteractableStockButtonIsPublishedOnlyWhenEnforced) {
  auto* stock = scene.object->AddComponent<engine::ui::Button>();
  stock->SetInteractable(false);
  engine::Subscription sound = Listen("sound");
  scene.object->SetActive(false);
  scene.object->AddComponent<ButtonClickPublisherBehaviour>();
  // Set while the object is still inactive, so the flag is in place when activation makes the
  // publisher look at the button, which is non-interactable at that moment.
  scene.object->AddComponent<ButtonClickPublisherBehaviour>()->EnforceButton = true;
  scene.object->SetActive(true);
  stock->SetInteractable(true);
  scene.Tap();
  // Two publishers sit on the button, yet one tap gives one "sound": the publisher without the
  // flag stayed detached even though the button became interactable later.
  EXPECT_EQ(log, Log{"sound"});
}

TEST_F(ButtonClickPublisherBehaviourTest, EveryTabClickIsRaised) {
  scene.object->AddComponent<TabClickPublisherBehaviour>();
  scene.Tap();
  // The tap before this line had no listener and leaves no entry, so clicks are not kept for later
  // subscribers.
  engine::Subscription sound = TabClickPublisherBehaviour::TabClicked().Subscribe([this] { log.push_back("tab"); });
  scene.Tap();
  EXPECT_EQ(log, Log{"tab"});
}

}  // namespace
