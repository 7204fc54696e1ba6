/*
 * Lays out rows and columns of sized children and compares the resulting rectangles with sums
 * worked out by hand. A test sets up groups and layout elements, forces a rebuild of the outermost
 * rectangle, and then reads positions or reported sizes. The rebuild must come after the last
 * change, because the results are read directly afterwards. Several tests rebuild the same row
 * repeatedly, so anything kept from an earlier pass is exercised too.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::Axis;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::LayoutElement;
using engine::ui::LayoutRebuilder;
using engine::ui::RectOffset;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::Vector2;
using engine::ui::VerticalLayoutGroup;

/// A child's rectangle in canvas units (= screen pixels here).
struct Placed {
  float x;
  float y;
  float width;
  float height;
};

Placed PlacedOf(GameObject* object) {
  // Corner 0 is the lower left and corner 2 the upper right, so their difference is the size. With
  // y pointing up, a child near the top of its row has the larger y.
  const auto corners = RectTransform::Of(*object).GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Results are compared within 0.01 because shares such as 224 / 3 have no exact value. The trace
// names the child, as a failure here would otherwise not tell which one is off.
void ExpectPlaced(GameObject* object, Placed expected) {
  SCOPED_TRACE(object->Name());
  const Placed placed = PlacedOf(object);
  EXPECT_NEAR(placed.x, expected.x, 0.01f);
  EXPECT_NEAR(placed.y, expected.y, 0.01f);
  EXPECT_NEAR(placed.width, expected.width, 0.01f);
  EXPECT_NEAR(placed.height, expected.height, 0.01f);
}

// A value of -1 means that the element asks for nothing: it counts as 0 in the sums, as the
// minimum width of the whole row shows.
LayoutElement* Sized(GameObject* object, float minWidth, float preferredWidth, float flexibleWidth,
                     float preferredHeight) {
  LayoutElement* element = object->AddComponent<LayoutElement>();
  element->SetMinWidth(minWidth);
  element->SetPreferredWidth(preferredWidth);
  element->SetFlexibleWidth(flexibleWidth);
  element->SetPreferredHeight(preferredHeight);
  return element;
}

class LayoutGroupTest : public ::testing::Test {
 protected:
  /// A 500 × 100 row at the screen's lower-left, padding 10 left, 20 right, 5 top, 15 bottom, spacing 8,
  /// holding a (preferred 100), b (min 40, preferred 50) and c (preferred 80, flexible 1), all 30 high.
  void BuildRow() {
    canvas = ui_test::MakeCanvas();
    row = ui_test::MakeRect("row", canvas, 0, 0, 500, 100);
    group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(RectOffset{10, 20, 5, 15});
    group->SetSpacing(8);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    a = ui_test::MakeRect("a", row, 0, 0, 10, 10);
    b = ui_test::MakeRect("b", row, 0, 0, 10, 10);
    c = ui_test::MakeRect("c", row, 0, 0, 10, 10);
    Sized(a, -1, 100, -1, 30);
    Sized(b, 40, 50, -1, 30);
    cElement = Sized(c, -1, 80, 1, 30);
  }

  // Starts at the row, so the row keeps its own size and only its contents are laid out.
  void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*row)); }

  testing_support::SimulatedEngine sim;
  GameObject* canvas = nullptr;
  GameObject* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  LayoutElement* cElement = nullptr;
};

// At width 500, padding and spacing leave 454 for the children. They prefer 230, so 224 is
// surplus: c takes it and becomes 304 wide, or force expand gives each child 74.667. With no
// flexible child the block is shifted instead, by 112 when centred and 224 when aligned right. At
// width 200 only 154 is left, between the minimum of 40 and the preferred 230. Each child goes
// (154 - 40) / (230 - 40) = 0.6 of the way from its minimum to its preferred width, giving 60, 46
// and 48.
TEST_F(LayoutGroupTest, ARowSharesItsWidthByPreferredThenFlexibleSizes) {
  struct Case {
    const char* name;
    float rowWidth;
    bool forceExpand;
    float cFlexible;
    TextAnchor alignment;
    Placed expectedA, expectedB, expectedC;
  };
  // Inner height 80; each child is 30 high, its top 5 below the row's top (y 65–95) unless aligned.
  const std::vector<Case> cases = {
      {"the flexible child takes the surplus", 500, false, 1, TextAnchor::UpperLeft,
       {10, 65, 100, 30}, {118, 65, 50, 30}, {176, 65, 304, 30}},
      {"force expand shares the surplus evenly", 500, true, 1, TextAnchor::UpperLeft,
       {10, 65, 174.667f, 30}, {192.667f, 65, 124.667f, 30}, {325.333f, 65, 154.667f, 30}},
      {"without flexible children the alignment places the block", 500, false, -1, TextAnchor::MiddleCenter,
       {122, 40, 100, 30}, {230, 40, 50, 30}, {288, 40, 80, 30}},
      {"aligned to the lower right", 500, false, -1, TextAnchor::LowerRight,
       {234, 15, 100, 30}, {342, 15, 50, 30}, {400, 15, 80, 30}},
      {"too narrow: between minimum and preferred sizes", 200, false, 1, TextAnchor::UpperLeft,
       {10, 65, 60, 30}, {78, 65, 46, 30}, {132, 65, 48, 30}},
  };
  BuildRow();
  // The loop variable hides the fixture's child of the same name, which is why the last check goes
  // through this->c. Each round sets all four inputs again, so no case depends on the one before
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform::Of(*row).SetSizeDelta({c.rowWidth, 100});
    group->SetChildForceExpandWidth(c.forceExpand);
    group->SetChildAlignment(c.alignment);
    cElement->SetFlexibleWidth(c.cFlexible);
    Rebuild();
    ExpectPlaced(a, c.expectedA);
    ExpectPlaced(b, c.expectedB);
    ExpectPlaced(this->c, c.expectedC);
  }
}

TEST_F(LayoutGroupTest, TheRowReportsItsChildrenSizesPlusPaddingAndSpacing) {
  BuildRow();
  // The group reports the sizes gathered by a layout pass, so one has to run before they are read.
  Rebuild();
  // Padding adds 10 + 20 and the two gaps 16. Only b sets a minimum, so the other children add
  // nothing.
  EXPECT_FLOAT_EQ(group->MinSize(Axis::Horizontal), 30 + 40 + 16);
  EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Horizontal), 30 + 230 + 16);
  EXPECT_FLOAT_EQ(group->FlexibleSize(Axis::Horizontal), 1);
  EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Vertical), 20 + 30) << "across a row: the tallest child";
}

TEST_F(LayoutGroupTest, ChildrenThatIgnoreLayoutOrAreInactiveAreLeftOut) {
  BuildRow();
  b->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  // An arbitrary position that the layout would not produce; finding it unchanged shows that the
  // row didn't touch the child.
  RectTransform::Of(*b).SetAnchoredPosition({7, 9});
  c->SetActive(false);
  Rebuild();
  ExpectPlaced(a, {10, 65, 100, 30});
  EXPECT_EQ(RectTransform::Of(*b).AnchoredPosition(), Vector2(7, 9));
  // With a single child left there is no gap, so no spacing is added.
  EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Horizontal), 30 + 100);
}

// A layout kept from an earlier pass follows every change since: a switch to ignore layout, a deactivated, a
// reordered and a destroyed child.
TEST_F(LayoutGroupTest, ALayoutDoneAgainFollowsWhatChangedSinceTheLastOne) {
  BuildRow();
  Rebuild();
  ExpectPlaced(c, {176, 65, 304, 30});

  b->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  Rebuild();
  // With b out, one gap remains: 470 - 8 - 100 - 80 = 282 is surplus, which makes c 362 wide,
  // starting where b was.
  ExpectPlaced(c, {118, 65, 362, 30});

  b->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
  c->SetActive(false);
  Rebuild();
  ExpectPlaced(b, {118, 65, 50, 30});
  EXPECT_FLOAT_EQ(group->PreferredSize(Axis::Horizontal), 30 + 150 + 8);

  c->SetActive(true);
  // Children are placed in sibling order, so c now leads at x 10 with its 304, a follows at 322
  // and b at 430.
  c->SetSiblingIndex(0);
  Rebuild();
  ExpectPlaced(c, {10, 65, 304, 30});
  ExpectPlaced(a, {322, 65, 100, 30});
  ExpectPlaced(b, {430, 65, 50, 30});

  engine::Object::Destroy(b);
  // The child is gone only after a frame has passed, so the rebuild has to wait for it.
  sim.StepFrames(1);
  Rebuild();
  ExpectPlaced(c, {10, 65, 362, 30});
  ExpectPlaced(a, {380, 65, 100, 30});
}

TEST_F(LayoutGroupTest, WithoutSizeControlChildrenKeepTheirSizeInsideTheirCells) {
  BuildRow();
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  group->SetChildForceExpandWidth(true);
  // Without size control these sizes take the place of the preferred ones. All three are equal,
  // and so the cells come out equal too; the preferred widths of 100, 50 and 80 would give uneven
  // cells.
  for (GameObject* child : {a, b, c}) RectTransform::Of(*child).SetSizeDelta({40, 20});
  Rebuild();
  // Three cells of (470 - 16) / 3 = 151.33 each; the 40-wide children sit in their middles.
  ExpectPlaced(a, {10 + 55.667f, 45, 40, 20});
  // This comes to x 225. Vertically the 20-high child is centred in the inner 80, at 15 + 30 = 45.
  ExpectPlaced(b, {10 + 151.333f + 8 + 55.667f, 45, 40, 20});
}

TEST_F(LayoutGroupTest, AColumnStacksFromTheTopAndNestedGroupsMeasureInnerFirst) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* column = ui_test::MakeRect("column", canvas, 0, 0, 300, 1000);
  VerticalLayoutGroup* vertical = column->AddComponent<VerticalLayoutGroup>();
  vertical->SetSpacing(10);
  vertical->SetPadding(RectOffset{0, 0, 20, 0});
  // Leaves the spare height unused below the children; otherwise the header and the inner row
  // would grow to fill the column.
  vertical->SetChildForceExpandHeight(false);
  GameObject* header = ui_test::MakeRect("header", column, 0, 0, 10, 10);
  Sized(header, -1, -1, -1, 60);
  GameObject* inner = ui_test::MakeRect("inner", column, 0, 0, 10, 10);
  // Width expansion isn't turned off here, so the tall child fills all 300 although it prefers 50.
  inner->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandHeight(false);
  GameObject* tall = ui_test::MakeRect("tall", inner, 0, 0, 10, 10);
  Sized(tall, -1, 50, -1, 120);
  // The column can only place the inner row once that row knows its height, which comes from its
  // child: 120. That is why sizes have to be gathered from the innermost group outwards before
  // positions are given out.
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*column));

  ExpectPlaced(header, {0, 1000 - 20 - 60, 300, 60});
  // Works out to y 790, the distance from the column's bottom edge, since stacking runs down from
  // the top at 1000.
  ExpectPlaced(inner, {0, 1000 - 20 - 60 - 10 - 120, 300, 120});
  ExpectPlaced(tall, {0, 1000 - 20 - 60 - 10 - 120, 300, 120});
}

}  // namespace
