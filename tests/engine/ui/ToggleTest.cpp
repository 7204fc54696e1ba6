/*
 * Checks the rule a toggle group keeps over its members: one on at a time, and one always on
 * unless switching off is allowed. The fixture puts three toggles in a group, and their listeners
 * write to one shared log, so tests can check the order of changes as well as the final states.
 * The group settles its starting state on the first stepped frame; until then all three are off.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using ui_test::Log;

class ToggleTest : public ::testing::Test {
 protected:
  /// Three toggles a, b, c side by side at x 0, 200, 400 (each 100 × 100), all off, in one group.
  void SetUp() override {
    canvas = ui_test::MakeCanvas();
    GameObject* holder = ui_test::MakeRect("tabs", canvas, 0, 0, 600, 100);
    group = holder->AddComponent<ToggleGroup>();
    // Lets the toggles join while off. The stricter rule returns once all three are in the group.
    group->SetAllowSwitchOff(true);
    for (const char* name : {"a", "b", "c"}) {
      GameObject* object = ui_test::MakeImage(name, holder, 200.0f * static_cast<float>(toggles.size()), 0, 100, 100);
      Toggle* toggle = object->AddComponent<Toggle>();
      // Off before joining, because a toggle that joins while on turns the others off.
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetGroup(group);
      toggle->OnValueChanged().AddListener(
          [this, name = std::string(name)](bool on) { log.push_back(name + (on ? " on" : " off")); });
      toggles.push_back(toggle);
    }
    group->SetAllowSwitchOff(false);
  }

  // Clicks the middle of a toggle: index 2 gives x = 450, inside 400 to 500. Press and release are
  // queued together and handled in one frame.
  void Tap(int index) {
    const float x = 200.0f * static_cast<float>(index) + 50;
    events.Input().Press({x, 50});
    events.Input().Release({x, 50});
    sim.StepFrames(1);
  }

  std::vector<bool> States() const {
    std::vector<bool> states;
    for (const Toggle* toggle : toggles) states.push_back(toggle->IsOn());
    return states;
  }

  Log log;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  GameObject* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirst) {
  Tap(0);
  Tap(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The old toggle goes off before the new one reports on, so a listener never hears of two being
  // on.
  EXPECT_EQ(log, (Log{"a on", "a off", "c on"}));
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleTest, TheLastToggleOnStaysOnUnlessSwitchingOffIsAllowed) {
  Tap(1);
  // A second tap would turn off the only toggle that is on, so the group refuses it.
  Tap(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  group->SetAllowSwitchOff(true);
  Tap(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleTest, WithoutNotifyNothingIsRaisedHereOrInTheGroup) {
  toggles[0]->SetIsOn(true);
  log.clear();
  // This also turns the first toggle off, and that change must be just as silent.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(log.empty());
}

TEST_F(ToggleTest, AGroupStartsWithExactlyOneToggleOn) {
  sim.StepFrames(1);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "none was on: the first turns on";

  // A disabled group enforces nothing, so all three can be on together until it is enabled again.
  group->SetEnabled(false);
  group->SetAllowSwitchOff(true);
  for (Toggle* toggle : toggles) toggle->SetIsOn(true);
  group->SetAllowSwitchOff(false);
  group->SetEnabled(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "several were on: only the first stays";
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupUntilEnabledAgain) {
  toggles[0]->SetIsOn(true);
  toggles[0]->SetEnabled(false);
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
  // The first toggle is still on, but it no longer counts as active while it is out of the group.
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));

  toggles[0]->SetEnabled(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "rejoining on turns the others off";
}

TEST_F(ToggleTest, SetAllTogglesOffWorksEvenWhereOneMustStayOn) {
  toggles[2]->SetIsOn(true);
  log.clear();
  group->SetAllTogglesOff();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(log, (Log{"c off"}));
  EXPECT_FALSE(group->AllowSwitchOff());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
  // Lets the group turn its first toggle on now, so that its log entry is cleared and cannot be
  // taken for an effect of the tap.
  sim.StepFrames(1);
  log.clear();
  toggles[1]->SetInteractable(false);
  Tap(1);
  EXPECT_FALSE(toggles[1]->IsOn());
  EXPECT_TRUE(log.empty());
}

}  // namespace
