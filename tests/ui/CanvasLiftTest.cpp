/*
 * Checks that raising an element above its screen can be undone without a trace. Lift gives the
 * element a sorting canvas, borrowing the one it has or adding one, and Drop restores or removes
 * it. Since removal completes only when a frame is stepped, the tests step the engine before they
 * look for a canvas that should be gone.
 */
#include "ui/CanvasLift.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using Game::Scripts::UI::CanvasLift;

/// A screen canvas with one element on it.
class CanvasLiftTest : public ::testing::Test {
 protected:
  CanvasLiftTest() {
    screen = GameObject::Create("Screen")->AddComponent<Canvas>();
    element = GameObject::Create("Element", &screen->GetGameObject());
  }

  /// The element's canvases that stay past this frame.
  std::vector<Canvas*> StayingCanvases() const {
    std::vector<Canvas*> canvases;
    element->GetComponents(canvases);
    // A canvas whose destruction is requested is still listed until the frame ends, so it is
    // filtered out here.
    std::erase_if(canvases, [](Canvas* canvas) { return canvas->IsDestroyRequested(); });
    return canvases;
  }

  testing_support::SimulatedEngine sim;
  Canvas* screen = nullptr;
  GameObject* element = nullptr;
  // Declared after the engine, so it is destroyed while the engine still exists.
  CanvasLift lift;
};

TEST_F(CanvasLiftTest, AnElementWithoutACanvasGetsOneForTheLiftAndLosesOnlyThatOne) {
  lift.Lift(*element, 1500);
  std::vector<Canvas*> lifted = StayingCanvases();
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_TRUE(lifted[0]->OverrideSorting());
  EXPECT_EQ(lifted[0]->SortingOrder(), 1500);
  EXPECT_EQ(lifted[0]->EffectiveSortingOrder(), 1500);
  EXPECT_TRUE(lift.IsLifted());

  lift.Drop();
  sim.StepFrames(1);
  EXPECT_EQ(element->GetComponent<Canvas>(), nullptr);
  EXPECT_FALSE(lift.IsLifted());
  ASSERT_NE(screen->GetGameObject().GetComponent<Canvas>(), nullptr) << "the screen's canvas is not the lift's";
}

TEST_F(CanvasLiftTest, AnElementThatHadACanvasKeepsItWithItsOwnSortingBack) {
  struct Case {
    bool ownSorting;
    int order;
  };
  // The flag and the order are varied separately: an order of 42 must come back even though the
  // canvas was not sorting on its own.
  for (const Case& before : {Case{false, 0}, Case{true, 7}, Case{false, 42}}) {
    Canvas* own = element->AddComponent<Canvas>();
    own->SetOverrideSorting(before.ownSorting);
    own->SetSortingOrder(before.order);

    lift.Lift(*element, 1500);
    EXPECT_EQ(StayingCanvases(), std::vector<Canvas*>{own}) << "the lift takes the element's canvas";
    EXPECT_TRUE(own->OverrideSorting());
    EXPECT_EQ(own->SortingOrder(), 1500);
    // Lifting again must not store 1500 as the element's own order, or the Drop below would
    // restore the wrong value.
    lift.Lift(*element, 990);
    EXPECT_EQ(own->SortingOrder(), 990) << "a second lift changes the order only";

    lift.Drop();
    sim.StepFrames(1);
    ASSERT_EQ(StayingCanvases(), std::vector<Canvas*>{own}) << "order " << before.order;
    EXPECT_EQ(own->OverrideSorting(), before.ownSorting);
    EXPECT_EQ(own->SortingOrder(), before.order);
    engine::Object::Destroy(own);
    sim.StepFrames(1);
  }
}

TEST_F(CanvasLiftTest, ALiftRightAfterADropInTheSameFrameGetsAFreshCanvas) {
  lift.Lift(*element, 1500);
  lift.Drop();
  // The dropped canvas is still on the element at this point, and adopting it would leave the lift
  // with nothing after the frame.
  lift.Lift(*element, 1500);
  sim.StepFrames(1);
  std::vector<Canvas*> canvases = StayingCanvases();
  ASSERT_EQ(canvases.size(), 1u) << "the dropped canvas went, the new one stays";
  EXPECT_TRUE(canvases[0]->OverrideSorting());

  lift.Drop();
  sim.StepFrames(1);
  EXPECT_EQ(element->GetComponent<Canvas>(), nullptr);
}

TEST_F(CanvasLiftTest, LiftingAnotherElementPutsTheFirstBackAndDropWithoutLiftDoesNothing) {
  lift.Drop();
  GameObject* other = GameObject::Create("Other", &screen->GetGameObject());
  lift.Lift(*element, 1500);
  // One lift holds one element at a time, so this call implies a drop of the first.
  lift.Lift(*other, 1500);
  sim.StepFrames(1);
  EXPECT_EQ(element->GetComponent<Canvas>(), nullptr);
  ASSERT_NE(other->GetComponent<Canvas>(), nullptr);

  // Destroying the lifted element ends the lift by itself, and the Drop that follows must cope
  // with the missing target.
  engine::Object::Destroy(other);
  sim.StepFrames(1);
  EXPECT_FALSE(lift.IsLifted());
  lift.Drop();
}

}  // namespace
