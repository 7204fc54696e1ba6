/*
 * Asks which graphic lies topmost at a screen point, and checks the answer against canvas sorting,
 * hierarchy order, enabled states and transforms. The scenes are altered between queries, mostly
 * without stepping a frame, so a raycast has to see such changes immediately. Only the destruction
 * of a canvas component gets a frame before the next query.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::GraphicRaycaster;
using engine::ui::RaycastResult;
using ui_test::MakeCanvas;
using ui_test::MakeImage;

class GraphicRaycasterTest : public ::testing::Test {
 protected:
  // Turns a miss into the word "nothing", so hits and misses are compared as plain names and a
  // failure names the object that was hit.
  std::string TopAt(float x, float y) {
    GameObject* hit = GraphicRaycaster::Raycast({x, y});
    return hit != nullptr ? hit->Name() : "nothing";
  }

  testing_support::SimulatedEngine sim;
};

TEST_F(GraphicRaycasterTest, TheTopmostIsByCanvasSortingOrderThenHierarchyOrder) {
  struct Case {
    const char* name;
    int firstOrder;
    int secondOrder;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"equal orders: the later canvas lies on top", 0, 0, "second"},
      {"a higher order lies on top though earlier", 5, 0, "first"},
      {"negative orders sort too", -1, -2, "first"},
  };
  GameObject* first = MakeCanvas("firstCanvas");
  MakeImage("first", first, 0, 0, 500, 500);
  GameObject* second = MakeCanvas("secondCanvas");
  MakeImage("second", second, 0, 0, 500, 500);
  // Both canvases are reused with new orders in each round, so an order remembered from an earlier
  // round would show up here. Equal orders fall back to the hierarchy, and -1 lies above -2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first->GetComponent<Canvas>()->SetSortingOrder(c.firstOrder);
    second->GetComponent<Canvas>()->SetSortingOrder(c.secondOrder);
    EXPECT_EQ(TopAt(100, 100), c.expected);
  }
}

// The front image covers 0–200, the child 300–400 and the back image 0–500. At (350,350) the child
// beats its own parent, and at (450,450) only the back image is left.
TEST_F(GraphicRaycasterTest, WithinACanvasLaterSiblingsAndChildrenLieOnTop) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = MakeImage("back", canvas, 0, 0, 500, 500);
  MakeImage("front", canvas, 0, 0, 200, 200);
  MakeImage("child", back, 300, 300, 100, 100);
  EXPECT_EQ(TopAt(100, 100), "front");
  EXPECT_EQ(TopAt(350, 350), "child");
  EXPECT_EQ(TopAt(450, 450), "back");
  EXPECT_EQ(TopAt(600, 600), "nothing");

  std::vector<RaycastResult> all;
  GraphicRaycaster::RaycastAll({100, 100}, all);
  // The child doesn't contain (100,100), so two results remain, topmost first.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->Name(), "front");
  EXPECT_EQ(all[1].gameObject->Name(), "back");
}

// The popup is the earlier sibling and starts underneath. Adding a canvas changes nothing by
// itself; it takes the override together with a higher order to lift the popup above the cover.
TEST_F(GraphicRaycasterTest, ANestedCanvasThatOverridesSortingRisesAboveLaterGraphics) {
  GameObject* canvas = MakeCanvas();
  GameObject* popup = MakeImage("popup", canvas, 0, 0, 500, 500);
  MakeImage("cover", canvas, 0, 0, 500, 500);
  EXPECT_EQ(TopAt(100, 100), "cover");

  Canvas* lifted = popup->AddComponent<Canvas>();
  EXPECT_EQ(TopAt(100, 100), "cover") << "a nested canvas without override sorts with its parent";
  lifted->SetOverrideSorting(true);
  lifted->SetSortingOrder(1500);
  EXPECT_EQ(TopAt(100, 100), "popup");

  engine::Object::Destroy(lifted);
  // The canvas component is gone after this frame, and the popup must then fall back into its
  // parent's order.
  sim.StepFrames(1);
  EXPECT_EQ(TopAt(100, 100), "cover") << "removing the canvas puts it back in its parent's order";
}

TEST_F(GraphicRaycasterTest, OnlyGraphicsUnderAnEnabledCanvasAreHit) {
  // The null parent leaves this image without a canvas, so it can't be hit although its rectangle
  // contains the point.
  GameObject* loose = ui_test::MakeRect("loose", nullptr, 0, 0, 500, 500);
  loose->AddComponent<engine::ui::Image>();
  EXPECT_EQ(TopAt(100, 100), "nothing");
  GameObject* canvas = MakeCanvas();
  MakeImage("inside", canvas, 0, 0, 500, 500);
  EXPECT_EQ(TopAt(100, 100), "inside");
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(TopAt(100, 100), "nothing");
}

TEST_F(GraphicRaycasterTest, TextsAndDisabledGraphicsFollowTheSameRules) {
  GameObject* canvas = MakeCanvas();
  MakeImage("under", canvas, 0, 0, 500, 500);
  GameObject* label = ui_test::MakeRect("label", canvas, 0, 0, 300, 300);
  engine::ui::Text* text = label->AddComponent<engine::ui::Text>();
  EXPECT_EQ(TopAt(100, 100), "label") << "a text is hit on its whole rectangle, glyphs or not";
  text->SetEnabled(false);
  EXPECT_EQ(TopAt(100, 100), "under");
}

TEST_F(GraphicRaycasterTest, RotatedAndScaledRectanglesAreHitWhereTheyAre) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = ui_test::MakeRect("bar", canvas, 500, 500, 400, 20);
  bar->AddComponent<engine::ui::Image>();
  // With the pivot in the middle and placed at (500,500), the bar turns about its centre. Upright
  // it spans x 490–510 and y 300–700, so (500,680) hits and (680,500) misses, the reverse of the
  // result without rotation.
  engine::ui::RectTransform::Of(*bar).SetPivot({0.5f, 0.5f});
  engine::ui::RectTransform::Of(*bar).SetAnchoredPosition({500, 500});
  bar->GetTransform().SetLocalEulerAngles(engine::Vector3(0, 0, 90));
  EXPECT_EQ(TopAt(500, 680), "bar") << "standing upright now";
  EXPECT_EQ(TopAt(680, 500), "nothing");
  // The scale works along the bar's own y axis, its thin side, which now points sideways. The bar
  // becomes 10 wide but keeps its height of 400; scaling along the screen's y would shrink it to y
  // 400–600 and miss the point.
  bar->GetTransform().SetLocalScale(engine::Vector3(1, 0.5f, 1));
  EXPECT_EQ(TopAt(500, 680), "bar");
}

}  // namespace
