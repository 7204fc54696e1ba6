/*
 * Checks how numbered layouts switch their keyed objects on and off, and how an object or one of
 * its components is looked up by layout number and key. The fixture fills layout 1 on a canvas,
 * and the tests go through that one table, including numbers and keys it does not contain.
 */
#include "ui/elements/LayoutBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using Game::Scripts::Behaviours::LayoutBehaviour;

/// Layout 1 shows "title" and keeps "badge" hidden; "badge" holds two images, "dot" and "ring".
class LayoutBehaviourTest : public ::testing::Test {
 protected:
  // Each entry pairs an object with its default state on activation. The badge itself is made
  // without an image, and dot is added before ring, so an unfiltered search among its children
  // meets dot first.
  LayoutBehaviourTest() {
    GameObject* canvas = ui_test::MakeCanvas();
    title = ui_test::MakeRect("title", canvas, 0, 0, 10, 10);
    badge = ui_test::MakeRect("badge", canvas, 0, 0, 10, 10);
    dot = ui_test::MakeImage("dot", badge, 0, 0, 5, 5)->GetComponent<engine::ui::Image>();
    ring = ui_test::MakeImage("ring", badge, 0, 0, 5, 5)->GetComponent<engine::ui::Image>();
    layouts = canvas->AddComponent<LayoutBehaviour>();
    layouts->Layouts[1].LayoutObjects["title"] = {title, true};
    layouts->Layouts[1].LayoutObjects["badge"] = {badge, false};
  }

  testing_support::SimulatedEngine sim;
  GameObject* title = nullptr;
  GameObject* badge = nullptr;
  engine::ui::Image* dot = nullptr;
  engine::ui::Image* ring = nullptr;
  LayoutBehaviour* layouts = nullptr;
};

TEST_F(LayoutBehaviourTest, ActivatingFollowsEachObjectsDefaultAndDeactivatingHidesThemAll) {
  layouts->ActivateLayout(1);
  EXPECT_TRUE(title->ActiveSelf());
  EXPECT_FALSE(badge->ActiveSelf());
  // Layout 7 was never filled in. Title was just shown by layout 1, so it would reveal a wrong
  // hide by either call.
  layouts->ActivateLayout(7);
  layouts->DeactivateLayout(7);
  EXPECT_TRUE(title->ActiveSelf()) << "an unknown layout does nothing";
  layouts->DeactivateLayout(1);
  EXPECT_FALSE(title->ActiveSelf());
}

TEST_F(LayoutBehaviourTest, LooksUpObjectsAndComponentsByKey) {
  GameObject* object = nullptr;
  EXPECT_TRUE(layouts->FillLayoutObjectReference(1, "title", object));
  EXPECT_EQ(object, title);
  // Object still points to title from the successful lookup. It must be null after the two
  // failures, so a caller cannot go on with an old result.
  EXPECT_FALSE(layouts->FillLayoutObjectReference(1, "missing", object));
  EXPECT_FALSE(layouts->FillLayoutObjectReference(2, "title", object));
  EXPECT_EQ(object, nullptr);

  engine::ui::Image* image = nullptr;
  EXPECT_FALSE(layouts->FillLayoutObjectReference(1, "badge", image)) << "not on the object itself";
  // The fourth argument extends the search to the children. The fifth filters candidates by their
  // object: accepting the name ring passes over dot, and a filter that rejects everything makes
  // the lookup fail.
  EXPECT_TRUE(layouts->FillLayoutObjectReference(1, "badge", image, true));
  EXPECT_EQ(image, dot);
  EXPECT_TRUE(layouts->FillLayoutObjectReference(1, "badge", image, true,
                                                 [](const GameObject& candidate) { return candidate.Name() == "ring"; }));
  EXPECT_EQ(image, ring);
  EXPECT_FALSE(layouts->FillLayoutObjectReference(1, "badge", image, true,
                                                  [](const GameObject&) { return false; }));
}

}  // namespace
