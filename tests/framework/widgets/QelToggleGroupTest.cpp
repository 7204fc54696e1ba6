/*
 * Checks that a toggle group keeps one child on at a time and reports changes as a toggle with an
 * index. Build makes a group with three children and a listener that writes each report as text
 * such as "c 2"; a test then taps a child or calls the group, and compares the reports, the toggle
 * states and the group's list. Tests that loop over ways of joining build a new group into the
 * same fixture on each pass, so they must empty toggles and changes before the next one.
 */
#include "framework/widgets/QelToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::ui::Toggle;
using Qelvane::Utility::QelToggleGroup;
using Strings = std::vector<std::string>;

/// How the group's three child toggles came to it.
enum class Joined { Authored, Added, GroupOnly };

class QelToggleGroupTest : public ::testing::Test {
 protected:
  /// A group object with three child toggles a, b, c, all off, in scene order.
  void Build(Joined joined) {
    // The lines after Instantiate rely on group and toggles having been filled by this builder.
    const engine::Template tabs("tabs", [this, joined](GameObject& root) {
      group = root.AddComponent<QelToggleGroup>();
      for (const char* name : {"a", "b", "c"}) {
        Toggle* toggle = GameObject::Create(name, &root)->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        toggles.push_back(toggle);
        // Authored toggles go straight into the list and bypass AddToggle, which is what makes
        // their reported index differ after a removal.
        if (joined == Joined::Authored) group->ToggleList.emplace_back(toggle);
      }
    });
    tabs.Instantiate();
    for (Toggle* toggle : toggles) {
      if (joined == Joined::Added) group->AddToggle(*toggle);
      if (joined == Joined::GroupOnly) toggle->SetGroup(group);
    }
    // Added after the joins, so a report raised while the toggles join would not be recorded.
    group->OnChange().AddListener([this](Toggle* toggle, int index) {
      changes.push_back((toggle != nullptr ? toggle->GetGameObject().Name() : std::string("none")) + " " +
                        std::to_string(index));
    });
  }
  void Tap(int index) { toggles[static_cast<size_t>(index)]->OnPointerClick(engine::ui::PointerEventData{}); }
  std::vector<bool> States() const {
    std::vector<bool> states;
    for (const Toggle* toggle : toggles) states.push_back(toggle->IsOn());
    return states;
  }

  Strings changes;
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  QelToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
};

TEST_F(QelToggleGroupTest, ATapRaisesOneChangeForTheToggleTurnedOnAndNoneForTheOneTurnedOff) {
  for (Joined joined : {Joined::Authored, Joined::Added}) {
    Build(joined);
    Tap(0);
    Tap(2);
    // Tapping c also turns a off, yet no third entry appears.
    EXPECT_EQ(changes, (Strings{"a 0", "c 2"}));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    // Build appends, so without this toggles[0] would still be the first group's a on the second
    // pass.
    toggles.clear();
    changes.clear();
  }
}

TEST_F(QelToggleGroupTest, SelectToggleTurnsOnlyThatChildOnAndReportsItOnceMoreWhenItHasAListener) {
  struct Case {
    Joined joined;
    Strings changes;
  };
  for (const Case& c : {Case{Joined::Authored, {"b 1", "b 1"}}, Case{Joined::Added, {"b 1", "b 1"}},
                        Case{Joined::GroupOnly, {"b 1"}}}) {
    Build(c.joined);
    Tap(2);
    // Drops whatever the tap on c reported, leaving just what SelectToggle causes.
    changes.clear();
    group->SelectToggle(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, c.changes);
    toggles.clear();
    changes.clear();
  }
}

TEST_F(QelToggleGroupTest, AfterRemovingTheFirstAnAddedToggleReportsItsNewIndexAndAnAuthoredOneItsOld) {
  struct Case {
    Joined joined;
    std::string change;
  };
  // With a gone, b moves from place 1 to 0: an added b reports 0, an authored one still 1.
  for (const Case& c : {Case{Joined::Added, "b 0"}, Case{Joined::Authored, "b 1"}}) {
    Build(c.joined);
    group->RemoveToggle(0);
    // Removal switches the toggle component off but does not destroy it, so the pointer can still
    // be read.
    EXPECT_FALSE(toggles[0]->Enabled());
    ASSERT_EQ(group->ToggleList.size(), 2u);
    EXPECT_EQ(group->GetToggle(0), toggles[1]);
    Tap(1);
    EXPECT_EQ(changes, Strings{c.change});
    toggles.clear();
    changes.clear();
  }
}

TEST_F(QelToggleGroupTest, IndexesOutOfRangeAreLoggedAndChangeNothing) {
  Build(Joined::Added);
  Tap(1);
  changes.clear();
  EXPECT_EQ(group->GetToggle(3), nullptr);
  group->RemoveToggle(-1);
  group->SelectToggle(3);
  // One error for each of the three calls above: 3 is one past the last index, and -1 lies below
  // the first.
  EXPECT_EQ(recorder.Count(LogType::Error, "Toggle group 'tabs'"), 3);
  EXPECT_EQ(group->ToggleList.size(), 3u);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes.empty());
}

}  // namespace
