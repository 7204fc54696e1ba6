#include "engine/ui/RecyclingList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::RecyclingList;
using engine::ui::RecyclingListCell;
using engine::ui::RectTransform;

/// A row that remembers the data index it was last filled with.
class NumberCell : public RecyclingListCell {
 public:
  int shown = -1;
};

/// A row kind of its own, for the separators.
class SeparatorCell : public RecyclingListCell {};

/// Rows of 100 units, every tenth a separator row from its own template; counts the rows it was asked for.
class Numbers : public engine::Component, public engine::ui::IRecyclingListDataSource {
 public:
  int count = 100;
  int filled = 0;

  int GetNumberOfCells(RecyclingList&) override { return count; }
  float GetCellSize(RecyclingList&, int) override { return 100.0f; }
  RecyclingListCell* GetCellView(RecyclingList& list, int index) override {
    ++filled;
    if (index % 10 == 9) return list.GetCell(separator);
    auto* cell = static_cast<NumberCell*>(list.GetCell(row));
    cell->shown = index;
    return cell;
  }

  const engine::Template row{"Row", [](GameObject& root) {
                               RectTransform::Of(root).SetSizeDelta({300.0f, 10.0f});
                               root.AddComponent<NumberCell>();
                             }};
  const engine::Template separator{"Separator", [](GameObject& root) { root.AddComponent<SeparatorCell>(); }};
};

/// A 300 × 500 masked view over its content, with the list and its data source beside the scroll rect.
class RecyclingListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui_test::MakeCanvas();
    GameObject* view = ui_test::MakeImage("view", canvas, 100, 100, 300, 500);
    view->AddComponent<engine::ui::Mask>();
    scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* contentObject = GameObject::Create("content", view);
    content = &RectTransform::Of(*contentObject);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    scroll->SetContent(content);
    list = view->AddComponent<RecyclingList>();
    source = view->AddComponent<Numbers>();
    list->SetDataSource(source);
  }

  /// Rows of the kind that exist, in view or pooled.
  template <class Cell>
  int Alive() const {
    std::vector<Cell*> cells;
    content->GetGameObject().GetComponentsInChildren(cells, true);
    return static_cast<int>(cells.size());
  }

  /// The data indexes of the rows on screen, top down.
  std::vector<int> Shown() const {
    std::vector<int> indexes;
    for (int index = list->ActiveStartIndex(); index >= 0 && index <= list->ActiveEndIndex(); ++index)
      if (const RecyclingListCell* cell = list->GetCellAtIndex(index)) indexes.push_back(cell->DataIndex());
    return indexes;
  }

  testing_support::SimulatedEngine sim;
  engine::ui::ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  RecyclingList* list = nullptr;
  Numbers* source = nullptr;
};

TEST_F(RecyclingListTest, TheRowsInViewFollowTheScrollPositionAndSpacing) {
  struct Case {
    float spacing;
    float position;
    int start, end;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0, 4},        // five rows fill the view exactly
      {0.0f, 50.0f, 0, 5},       // half rows at both edges
      {0.0f, 100.0f, 1, 5},      // the first row's bottom on the top edge is out
      {0.0f, 9500.0f, 95, 99},   // the bottom of the list
      {0.0f, 20000.0f, 95, 99},  // clamped to the scroll range
      {10.0f, 105.0f, 1, 5},     // the first row gone, its spacing in view
      {10.0f, 0.0f, 0, 4},       // row 4 starts at 440, row 5 at 550
      {10.0f, 60.0f, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << ", position " << c.position);
    list->SetSpacing(c.spacing);
    list->ReloadData(0.0f);
    list->SetScrollPosition(c.position);
    EXPECT_EQ(list->ActiveStartIndex(), c.start);
    EXPECT_EQ(list->ActiveEndIndex(), c.end);
    std::vector<int> expected;
    for (int index = c.start; index <= c.end; ++index) expected.push_back(index);
    EXPECT_EQ(Shown(), expected);
  }
  list->SetSpacing(10.0f);
  list->ReloadData(0.0f);
  EXPECT_FLOAT_EQ(list->TotalHeight(), 100 * 100.0f + 99 * 10.0f);
  EXPECT_FLOAT_EQ(content->SizeDelta().y, list->TotalHeight());
  EXPECT_FLOAT_EQ(RectTransform::Of(list->GetCellAtIndex(3)->GetGameObject()).AnchoredPosition().y, -330.0f)
      << "rows are placed top-down from their sizes and the spacing";
}

TEST_F(RecyclingListTest, ReloadTakesTheFractionOfTheScrollRangeAndARowOutOfViewHasNoCell) {
  list->ReloadData(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 9500.0f);
  EXPECT_EQ(list->ActiveStartIndex(), 95);
  EXPECT_EQ(list->GetCellAtIndex(0), nullptr);
  list->ReloadData(0.5f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 4750.0f);
  EXPECT_EQ(list->ActiveStartIndex(), 47);
  EXPECT_EQ(list->ActiveEndIndex(), 52);

  source->count = 3;
  list->ReloadData(1.0f);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.0f) << "a list shorter than the view does not scroll";
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  source->count = 0;
  list->ReloadData(0.0f);
  EXPECT_EQ(list->ActiveStartIndex(), -1);
  EXPECT_EQ(list->ActiveEndIndex(), -1);
  std::vector<NumberCell*> rows;
  content->GetGameObject().GetComponentsInChildren(rows);
  EXPECT_TRUE(rows.empty()) << "an emptied list shows no row";
}

TEST_F(RecyclingListTest, RowsAreReusedAndNeverMoreExistThanFitInViewPlusOne) {
  list->ReloadData(0.0f);
  // Five rows fit in the 500-unit view; at most one more shows when both edges cut a row. Each row kind has
  // its own pool.
  constexpr int kMostAlive = 5 + 1;
  for (float position = 0.0f; position <= 9500.0f; position += 37.0f) {
    list->SetScrollPosition(position);
    ASSERT_LE(Alive<NumberCell>(), kMostAlive) << "at " << position;
    ASSERT_LE(Alive<SeparatorCell>(), 1) << "at " << position;
    for (int index = list->ActiveStartIndex(); index <= list->ActiveEndIndex(); ++index) {
      auto* row = dynamic_cast<NumberCell*>(list->GetCellAtIndex(index));
      if (index % 10 == 9) {
        EXPECT_EQ(row, nullptr) << "a separator row at " << index;
      } else {
        ASSERT_NE(row, nullptr) << index;
        EXPECT_EQ(row->shown, index) << "a reused row shows its new index";
        EXPECT_TRUE(row->GetGameObject().ActiveInHierarchy());
      }
    }
  }
  const int filled = source->filled;
  list->SetScrollPosition(list->ScrollPosition() + 1.0f);
  EXPECT_EQ(source->filled, filled) << "rows already showing their index are not asked for again";

  list->ClearAll();
  sim.StepFrames(1);
  EXPECT_EQ(Alive<RecyclingListCell>(), 0) << "ClearAll destroys the rows and their pools";
}

TEST_F(RecyclingListTest, ADragScrollsTheRowsAndARowOutOfTheLayoutKeepsItsPlace) {
  list->ReloadData(0.0f);
  // Rows held out of the layout (as an animation moves them by hand) keep their places through a reload.
  std::vector<std::pair<RecyclingListCell*, float>> held;
  for (int index = 0; index <= list->ActiveEndIndex(); ++index) {
    RecyclingListCell* cell = list->GetCellAtIndex(index);
    cell->GetGameObject().AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
    RectTransform::Of(cell->GetGameObject()).SetAnchoredPosition({0.0f, -7.0f * index});
    held.emplace_back(cell, -7.0f * index);
  }
  list->ReloadData(0.0f);
  for (const auto& [cell, y] : held) EXPECT_FLOAT_EQ(RectTransform::Of(cell->GetGameObject()).AnchoredPosition().y, y);
  for (const auto& [cell, y] : held) cell->GetGameObject().GetComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(false);

  // The scroll rect's own movement reaches the list through its value change.
  content->SetAnchoredPosition({0.0f, 1234.0f});
  sim.StepFrames(1);
  EXPECT_EQ(list->ActiveStartIndex(), 12);
  EXPECT_EQ(list->ActiveEndIndex(), 17);
  list->Snap();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 1200.0f);
}

}  // namespace
