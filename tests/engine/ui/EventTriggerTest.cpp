/*
 * Puts an event trigger on a badge inside a pressable parent and taps the badge at x 150.
 * Listeners on the trigger's entries and the parent's probe write to one log, so that log shows
 * both which entries were called and whether the press leaked to the parent. Removing an entry
 * from within a running callback is covered as well.
 */
#include "engine/ui/EventTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::EventTrigger;
using engine::ui::EventTriggerType;
using engine::ui::PointerEventData;
using ui_test::Log;

class EventTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui_test::MakeCanvas();
    GameObject* parent = ui_test::MakeImage("parent", canvas, 0, 0, 1080, 1920);
    parent->AddComponent<ui_test::PressProbe>("parent", log);
    object = ui_test::MakeImage("badge", parent, 100, 100, 200, 200);
    trigger = object->AddComponent<EventTrigger>();
  }

  // The name is captured by value because the listener runs long after this call has returned. Its
  // x position is cut to a whole number, so a tap at 150 logs "down at 150".
  void Listen(EventTriggerType type, const std::string& name) {
    trigger->AddEntry(type).callback.AddListener(
        [this, name](const PointerEventData& data) { log.push_back(name + " at " + std::to_string(int(data.position.x))); });
  }

  Log log;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  GameObject* object = nullptr;
  EventTrigger* trigger = nullptr;
};

TEST_F(EventTriggerTest, EachEntryHearsItsEventTypeAndTheTriggerTakesThePress) {
  Listen(EventTriggerType::PointerDown, "down");
  Listen(EventTriggerType::PointerClick, "click");
  Listen(EventTriggerType::PointerClick, "click again");
  // Nothing moves between press and release, so no drag starts and this entry must stay silent.
  Listen(EventTriggerType::EndDrag, "end drag");
  events.Input().Press({150, 150});
  events.Input().Release({150, 150});
  sim.StepFrames(1);
  EXPECT_EQ(log, (Log{"down at 150", "click at 150", "click again at 150"})) << "the parent hears nothing";
}

TEST_F(EventTriggerTest, ARemovedEntryIsNoLongerCalledEvenFromInsideAnotherCallback) {
  // Both entries are held by address while another is added and later called, so the test relies
  // on AddEntry leaving earlier entries where they are.
  EventTrigger::Entry& first = trigger->AddEntry(EventTriggerType::PointerClick);
  EventTrigger::Entry* second = &trigger->AddEntry(EventTriggerType::PointerClick);
  first.callback.AddListener([&](const PointerEventData&) {
    log.push_back("first");
    if (second != nullptr) trigger->RemoveEntry(*second);
    // Clearing the pointer keeps the second tap from removing the same entry again.
    second = nullptr;
  });
  second->callback.AddListener([this](const PointerEventData&) { log.push_back("second"); });
  // The first tap logs "first", which removes the other entry, and then still logs "second". The
  // second tap logs "first" alone.
  for (int tap = 0; tap < 2; ++tap) {
    events.Input().Press({150, 150});
    events.Input().Release({150, 150});
    sim.StepFrames(1);
  }
  EXPECT_EQ(log, (Log{"first", "second", "first"})) << "the running raise keeps its entries";
  EXPECT_EQ(trigger->Triggers().size(), 1u);
}

}  // namespace
