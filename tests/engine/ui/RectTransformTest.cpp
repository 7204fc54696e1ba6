/*
 * Checks with worked numbers how a RectTransform turns anchors, pivot, anchored position and size
 * delta into a rectangle, and how that stays in step with the object's Transform. Values are
 * written on one side and read back on the other, across parent resizes, scaling, a layout pass,
 * reparenting and a spell of inactivity. Most tests build a small parent and child whose results
 * can be worked out by hand, and compare them exactly.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::Vector2;

// GoogleTest makes a new fixture for each test, so every test starts with its own engine, in place
// before its first object is created.
class RectTransformTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

// Inputs of one placement and its expected result. The size is the parent's size times the anchor
// span plus sizeDelta, and the rectangle starts at minus pivot times size: a full stretch with -20
// gives 400 - 20 = 380 and 200 - 20 = 180, starting at (-190, -90).
struct AnchorCase {
  const char* name;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  Vector2 anchoredPosition;
  Vector2 sizeDelta;
  Rect rect;             // in the child's own space
  Vector2 lowerLeft;     // the rectangle's lower-left corner in the parent's space
};

// The pivot lands on the point that its own fraction picks between the two anchors, moved by the
// anchored position. In the last case that point is (-200, 100); adding (5, 0) gives (-195, 100),
// and the rectangle's minimum (0, -200) puts the corner at (-195, -100).
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  // The parent is 400 × 200 with its pivot in the centre, so its rectangle spans (-200,-100)–(200,100).
  const std::vector<AnchorCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {-50, -25}},
      {"centred and moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}, {-50, -25, 100, 50}, {-20, -35}},
      {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}},
      {"upper-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {90, 30}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {-200, -100}},
      {"stretched with a margin of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180},
       {-190, -90}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {-200, 60}},
      {"stretched on the left, pivot at the top-left", {0, 0}, {0, 1}, {0, 1}, {5, 0}, {60, 0}, {0, -200, 60, 200},
       {-195, -100}},
  };
  GameObject* parent = GameObject::Create("parent");
  RectTransform& parentRect = RectTransform::Of(*parent);
  // Only the size is set; the expected corners rely on the pivot's default, the centre.
  parentRect.SetSizeDelta({400, 200});
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* child = GameObject::Create("child", parent);
    RectTransform& rect = RectTransform::Of(*child);
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rect.GetRect(), c.rect);
    const Vector3& local = child->GetTransform().LocalPosition();
    // The local position is where the pivot lies in the parent's space, so adding the rectangle's
    // minimum yields the corner: (30, -10) + (-50, -25) = (-20, -35) in the second case.
    EXPECT_EQ(Vector2(local.x, local.y) + c.rect.Min(), c.lowerLeft);
    // Read last, to show that the size set after it has not shifted the anchored position.
    EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAtOnce) {
  GameObject* parent = GameObject::Create("parent");
  RectTransform& parentRect = RectTransform::Of(*parent);
  parentRect.SetSizeDelta({400, 200});
  GameObject* child = GameObject::Create("child", parent);
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({-20, 30});
  rect.SetAnchoredPosition({10, 5});

  // No frame or layout pass runs before the checks. The width becomes 600 - 20 = 580, while the
  // height stays 30 because both anchors are at y = 0. The parent's lower-left corner moves to
  // (-300, -150), and adding (10, 5) gives (-290, -145).
  parentRect.SetSizeDelta({600, 300});
  EXPECT_EQ(rect.GetRect(), (Rect{0, 0, 580, 30}));
  EXPECT_EQ(child->GetTransform().LocalPosition(), Vector3(-290, -145, 0));
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 5)) << "the anchored position stays when the parent resizes";
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransformsScaleAndTheScreenCanvas) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* box = ui_test::MakeRect("box", canvas, 100, 200, 300, 400);
  box->GetTransform().SetLocalScale(Vector3(2, 2, 1));
  // Corners run from the lower left through upper left and upper right to the lower right. The
  // scale grows the box from its lower-left pivot to 600 × 800, so it ends at (700, 1000).
  const auto corners = RectTransform::Of(*box).GetWorldCorners();
  EXPECT_EQ(corners[0], Vector3(100, 200, 0));
  EXPECT_EQ(corners[1], Vector3(100, 1000, 0));
  EXPECT_EQ(corners[2], Vector3(700, 1000, 0));
  EXPECT_EQ(corners[3], Vector3(700, 200, 0));
  // Inside only because of the scale: unscaled, the box would end at (400, 600).
  EXPECT_TRUE(RectTransform::Of(*box).ContainsScreenPoint({650, 950}));
  EXPECT_FALSE(RectTransform::Of(*box).ContainsScreenPoint({90, 950}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndSurvivesALayoutPass) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* box = ui_test::MakeRect("box", canvas, 100, 200, 50, 50);
  // A copy, so the expected value does not follow the move below.
  Vector3 local = box->GetTransform().LocalPosition();
  box->GetTransform().SetLocalPosition(local + Vector3(0, 30, 0));
  EXPECT_EQ(RectTransform::Of(*box).AnchoredPosition(), Vector2(100, 230));
  // A layout pass working from a stale anchored position of (100, 200) would pull the box back
  // down by 30.
  engine::ui::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(box->GetTransform().LocalPosition(), local + Vector3(0, 30, 0));
  EXPECT_EQ(RectTransform::Of(*box).AnchoredPosition(), Vector2(100, 230));
}

TEST_F(RectTransformTest, AReparentKeepsTheWorldPlaceOrTheAnchoredPositionAsAsked) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* left = ui_test::MakeRect("left", canvas, 0, 0, 500, 500);
  GameObject* right = ui_test::MakeRect("right", canvas, 500, 0, 500, 500);
  GameObject* box = ui_test::MakeRect("box", left, 100, 100, 50, 50);
  RectTransform& rect = RectTransform::Of(*box);

  // With true the world position stays at (100, 100). The new parent starts at x = 500, so the
  // anchored x has to become 100 - 500 = -400.
  box->SetParent(right, true);
  rect.ForceUpdateRectTransforms();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(-400, 100));
  EXPECT_EQ(box->GetTransform().Position(), Vector3(100, 100, 0));

  // With false the local values stay and the world position gives way: the left parent starts at
  // 0, so x = -400 is now the world position too.
  box->SetParent(left, false);
  rect.ForceUpdateRectTransforms();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(-400, 100)) << "local values kept";
  EXPECT_EQ(box->GetTransform().Position(), Vector3(-400, 100, 0));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
  GameObject* parent = GameObject::Create("parent");
  RectTransform::Of(*parent).SetSizeDelta({400, 200});
  GameObject* child = GameObject::Create("child", parent);
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchorMin({0.25f, 0});
  rect.SetAnchorMax({0.75f, 1});
  // The anchors span half of 400, so a width of 120 needs a delta of 120 - 200 = -80. Vertically
  // they span all 200, which gives 50 - 200 = -150.
  rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 120);
  rect.SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, 50);
  EXPECT_EQ(rect.GetRect().Size(), Vector2(120, 50));
  EXPECT_EQ(rect.SizeDelta(), Vector2(-80, -150));
  EXPECT_EQ(rect.AnchorMin(), Vector2(0.25f, 0));
}

TEST_F(RectTransformTest, AnObjectMovedWhileInactiveTakesItsNewParentsSizeWhenActivated) {
  GameObject* small = GameObject::Create("small");
  RectTransform::Of(*small).SetSizeDelta({400, 200});
  GameObject* wide = GameObject::Create("wide");
  RectTransform::Of(*wide).SetSizeDelta({800, 100});
  GameObject* child = GameObject::Create("child", small);
  // Switched off before its rectangle is set up, yet the size read below already follows the
  // current parent.
  child->SetActive(false);
  RectTransform& rect = RectTransform::Of(*child);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  EXPECT_EQ(rect.GetRect().Size(), Vector2(400, 200));
  // The parent changes while the child is inactive. Stretched with a zero delta, the child's size
  // equals its parent's, so a size kept from the old parent would show as 400 × 200.
  child->SetParent(wide, false);
  child->SetActive(true);
  EXPECT_EQ(rect.GetRect().Size(), Vector2(800, 100));
}

}  // namespace
