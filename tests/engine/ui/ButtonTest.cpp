/*
 * Taps a button on a small canvas through simulated pointer input and checks clicks, listeners and
 * selection states. Input is handed to the event system first and takes effect when a frame is
 * stepped, after which the tests read the click log or the button's state.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using ui_test::Log;

class ButtonTest : public ::testing::Test {
 protected:
  // The default tap point (250, 160) is the middle of the button and also lies under its label, so
  // a click has to count although a child covers the button there.
  void SetUp() override {
    canvas = ui_test::MakeCanvas();
    panel = ui_test::MakeRect("panel", canvas, 0, 0, 1080, 1920);
    object = ui_test::MakeImage("button", panel, 100, 100, 300, 120);
    ui_test::MakeImage("label", object, 10, 10, 280, 100);
    button = object->AddComponent<Button>();
    button->OnClick().AddListener([this] { log.push_back("clicked"); });
  }

  // Press and release are both queued before a single frame, so a tap shorter than a frame must
  // still give a click.
  void Tap(float x = 250, float y = 160) {
    events.Input().Press({x, y});
    events.Input().Release({x, y});
    sim.StepFrames(1);
  }

  Log log;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* object = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, AClickCountsOnlyWhenTheButtonIsInteractableEnabledAndAllowedByItsGroups) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool clicked;
  };
  const std::vector<Case> cases = {
      {"as built", [] {}, true},
      {"not interactable", [this] { button->SetInteractable(false); }, false},
      {"disabled", [this] { button->SetEnabled(false); }, false},
      {"in a group that is not interactable",
       [this] { panel->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
      {"in a faded group that is interactable",
       [this] { panel->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }, true},
  };
  // The cases share one scene, so each change is undone after its tap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.change();
    Tap();
    EXPECT_EQ(log.size(), c.clicked ? 1u : 0u);
    button->SetInteractable(true);
    button->SetEnabled(true);
    // The group is switched off, not removed. The one added by the fourth case stays on the panel
    // but no longer blocks the fifth.
    if (CanvasGroup* group = panel->GetComponent<CanvasGroup>()) group->SetEnabled(false);
  }
}

TEST_F(ButtonTest, RunTimeListenersComeAndGoWhileAuthoredBindingsStay) {
  // The authored listener is added after the one from SetUp and still runs first.
  button->OnClick().AddPersistentListener(object, "OnClicked", [this] { log.push_back("authored"); });
  Tap();
  EXPECT_EQ(log, (Log{"authored", "clicked"}));

  button->OnClick().RemoveAllListeners();
  log.clear();
  Tap();
  EXPECT_EQ(log, (Log{"authored"}));
  EXPECT_EQ(button->OnClick().GetPersistentEventCount(), 1);
  // ListenerCount leaves out authored bindings, so it is zero while one of them still runs.
  EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

TEST_F(ButtonTest, APressedButtonIsSelectedAndShowsItsState) {
  using State = engine::ui::Selectable::SelectionState;
  EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
  events.Input().Press({250, 160});
  sim.StepFrames(1);
  EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
  EXPECT_EQ(events.CurrentSelectedGameObject(), object);
  events.Input().Release({250, 160});
  sim.StepFrames(1);
  // The button stays selected after the release, so it does not fall back to Normal.
  EXPECT_EQ(button->CurrentSelectionState(), State::Selected);
  // Disabled wins over Selected and shows at once, with no frame in between.
  button->SetInteractable(false);
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
}

}  // namespace
