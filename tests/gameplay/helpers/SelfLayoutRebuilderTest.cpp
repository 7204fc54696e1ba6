/*
 * Checks that a SelfLayoutRebuilder lays out its panel a short real-time wait after each enable,
 * and that the wait dies with the component. The fixture builds an inactive panel with two stacked
 * rows, and the tests enable it and read the second row's top edge. That edge moves only when a
 * layout has really run, which makes it the probe for all checks.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/helpers/SelfLayoutRebuilder.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using Game::Scripts::Helpers::SelfLayoutRebuilder;

// No event system runs here, so nothing but the rebuilder lays the panel out.
class SelfLayoutRebuilderTest : public ::testing::Test {
 protected:
  SelfLayoutRebuilderTest() {
    GameObject* canvas = ui_test::MakeCanvas();
    panel = ui_test::MakeRect("panel", canvas, 0, 0, 300, 300);
    // The panel stays inactive while it is assembled, so the first enable happens in the test,
    // with the rows and LayoutRoot already set.
    panel->SetActive(false);
    auto* column = panel->AddComponent<engine::ui::VerticalLayoutGroup>();
    // Without forced expansion the rows keep their preferred heights, so the second row's top is
    // simply 300 minus the first row's height.
    column->SetChildForceExpandHeight(false);
    for (const char* name : {"first", "second"}) {
      GameObject* row = ui_test::MakeRect(name, panel, 0, 0, 10, 10);
      row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(50);
      rows.push_back(row);
    }
    rebuilder = panel->AddComponent<SelfLayoutRebuilder>();
    rebuilder->LayoutRoot = &RectTransform::Of(*panel);
  }

  // Corner 1 is the top left one, so its y is the row's upper edge.
  float SecondRowTop() const { return RectTransform::Of(*rows[1]).GetWorldCorners()[1].y; }

  testing_support::SimulatedEngine sim;
  GameObject* panel = nullptr;
  std::vector<GameObject*> rows;
  SelfLayoutRebuilder* rebuilder = nullptr;
};

TEST_F(SelfLayoutRebuilderTest, EnablingThePanelLaysItOutOnePhysicsStepLaterInRealTime) {
  const float unlaid = SecondRowTop();
  // With game time frozen, only a wait in real time can end. The scale is global, so the test sets
  // it back to 1 at the end.
  engine::Time::SetTimeScale(0.0f);
  panel->SetActive(true);
  sim.StepFrames(1);
  EXPECT_EQ(SecondRowTop(), unlaid) << "a frame is shorter than a physics step";
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(SecondRowTop(), 300.0f - 50.0f) << "stacked under the first row, even with the game paused";
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SelfLayoutRebuilderTest, EveryEnableRebuildsAgainUnlessTheRebuilderIsGoneByThen) {
  panel->SetActive(true);
  sim.StepFrames(2);
  rows[0]->GetComponent<engine::ui::LayoutElement>()->SetPreferredHeight(120);
  // Changing the preferred height alone moves nothing here; switching the panel off and on starts
  // a new wait, and the top goes from 250 to 180.
  panel->SetActive(false);
  panel->SetActive(true);
  sim.StepFrames(2);
  EXPECT_FLOAT_EQ(SecondRowTop(), 300.0f - 120.0f);

  rows[0]->GetComponent<engine::ui::LayoutElement>()->SetPreferredHeight(80);
  panel->SetActive(false);
  panel->SetActive(true);
  engine::Object::Destroy(rebuilder);
  // Three frames are more than the two that sufficed before, so a surviving wait would have moved
  // the top to 300 - 80 = 220 instead of leaving it at 180.
  sim.StepFrames(3);
  EXPECT_FLOAT_EQ(SecondRowTop(), 300.0f - 120.0f) << "the wait belongs to the rebuilder";
}

}  // namespace
