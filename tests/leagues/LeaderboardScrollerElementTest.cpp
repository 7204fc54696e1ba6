/*
 * Drives the authored league table inside a simulated engine and checks what its rows show and how
 * it scrolls. Rows builds the entries, Initialize turns them into table content, and the tests
 * then read cells back by index. Separator rows are null entries that Initialize inserts into the
 * caller's own list, so indices after a separator are shifted. Scrolling is checked by setting a
 * position, running a frame and then reading the cells, the mask and the pinned copy of the
 * player's row.
 */
#include "leagues/LeaderboardScrollerElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/LeaderboardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardZoneCellView.h"
#include "leagues/LeagueEntryData.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::LeagueEntryData;
using Game::Scripts::Views::Elements::LeaderboardCellView;
using Game::Scripts::Views::Elements::LeaderboardScrollerElement;
using Game::Scripts::Views::Elements::LeaderboardZoneCellView;
using Game::Scripts::Views::Elements::LeagueRows;

/// Rows ranked 1 to count with falling scores; the row at playerIndex is the player's (id 0, as before any
/// handshake), every other row has its rank as id.
LeagueRows Rows(int count, int playerIndex) {
  LeagueRows rows;
  for (int index = 0; index < count; ++index) {
    auto row = std::make_shared<LeagueEntryData>();
    // With a playerIndex of 2 the ids run 1, 2, 0, 4 and so on, while the ranks stay 1, 2, 3, 4.
    row->PlayerId = index == playerIndex ? 0 : index + 1;
    row->PlayerName = "Player " + std::to_string(index + 1);
    row->PlayerRank = static_cast<uint32_t>(index + 1);
    row->PlayerScore = static_cast<float>(1000 - index);
    rows.push_back(row);
  }
  return rows;
}

/// The authored league table, 900 × 600 units, in the middle of a screen canvas.
class LeaderboardScrollerElementTest : public ::testing::Test {
 protected:
  // The canvas has its size before the table is placed on it, and one frame runs before a test
  // touches the table.
  LeaderboardScrollerElementTest() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform::Of(*canvas).SetSizeDelta({1080.0f, 1920.0f});
    table = &Game::Zintar::Content::PlaceLeaderboardTable(*canvas, {0.0f, 0.0f}, {900.0f, 600.0f});
    sim.StepFrames(1);
  }

  // Members are built in this order and before the constructor's body, so the engine and the texts
  // exist when the table is placed, and the engine is destroyed last.
  testing_support::SimulatedEngine sim;
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
  // Points at the table placed in the constructor; the fixture does not own it.
  LeaderboardScrollerElement* table = nullptr;
};

TEST_F(LeaderboardScrollerElementTest, ALeagueTableGetsItsZoneRowsAndThePlayersIndexMovesPastThem) {
  struct Case {
    const char* name;
    bool league;
    int promotion, relegation, player;
    int rows, playerAfter;
    std::vector<int> separators;
  };
  // The separators are positions in the finished list. With both zones, the lines at 10 and 40
  // both lie before the player, who moves from 44 to 46, and 50 rows become 52. A line at the
  // player's own index pushes the player down, from 10 to 11. An index of -1 or one past the end,
  // such as 60 of 50, adds no line.
  const Case cases[] = {
      {"both zones", true, 10, 40, 44, 52, 46, {10, 40}},
      {"level 1: no relegation", true, 10, -1, 10, 51, 11, {10}},
      {"promotion past the end", true, 60, 40, 44, 51, 45, {40}},
      {"a General table", false, 10, 40, 44, 50, 44, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is built again for each case because Initialize changes it.
    LeagueRows rows = Rows(50, c.player);
    table->Initialize(rows, c.player, c.league, c.promotion, c.relegation, false, false);
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.rows)) << "the separators go into the given list";
    EXPECT_EQ(table->Data().size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(table->PlayerIndex(), c.playerAfter);
    std::vector<int> separators;
    for (int index = 0; index < c.rows; ++index)
      if (rows[static_cast<size_t>(index)] == nullptr) separators.push_back(index);
    EXPECT_EQ(separators, c.separators);
    ASSERT_NE(table->PlayerCellView(), nullptr) << "the table opens on the player's row";
    // The rank belongs to the entry and does not count separators: the player given at index 44 is
    // still ranked 45 after moving to 46.
    EXPECT_EQ(table->PlayerCellView()->Data()->PlayerRank, static_cast<uint32_t>(c.player + 1));
  }
}

TEST_F(LeaderboardScrollerElementTest, IndexToPercentageSendsRowsNearEitherEndToThatEnd) {
  LeagueRows rows = Rows(100, 0);
  table->Initialize(rows, 0, false, -1, -1, false, false);
  // A hundred rows of 90 units with 99 gaps of 8 between them make 9792 units.
  const float total = 8.0f * 99 + 90.0f * 100;
  // The fraction reaches to the bottom edge of the row, so index 6 counts 7 rows and 6 gaps: 678
  // of 9792, about 0.07. Indices up to 5 snap to 0 and those from 95 on to 1.
  const std::pair<int, float> cases[] = {
      {3, 0.0f}, {5, 0.0f}, {6, (90.0f * 7 + 8.0f * 6) / total}, {50, (90.0f * 51 + 8.0f * 50) / total},
      {94, (90.0f * 95 + 8.0f * 94) / total}, {95, 1.0f}, {97, 1.0f}};
  for (const auto& [index, fraction] : cases) EXPECT_FLOAT_EQ(table->IndexToPercentage(index), fraction) << index;
}

TEST_F(LeaderboardScrollerElementTest, RowsShowTheirEntryAndOnlyThePlayersRowIsGreenOnALayerOfItsOwn) {
  LeagueRows rows = Rows(20, 2);
  rows[0]->PlayerScore = 120000.0f;
  rows[0]->RankReward = 1500.0f;
  rows[1]->RankReward = 0.0f;
  // The promotion line goes in at index 3, after the player's row, so the player stays at index 2.
  table->Initialize(rows, 2, true, 3, 15, false, false);
  ASSERT_EQ(table->ActiveStartIndex(), 0);

  LeaderboardCellView* first = table->GetCellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NameText->GetText(), "Player 1");
  EXPECT_EQ(first->RankText->GetText(), "1");
  EXPECT_EQ(first->ScoreText->GetText(), "120,000");
  EXPECT_EQ(first->ScoreText->FontSize(), 20) << "a score of 120000 or more is written smaller";
  EXPECT_EQ(first->RewardText->GetText(), "1,500");
  EXPECT_TRUE(first->RewardContainer->ActiveSelf());
  EXPECT_FALSE(table->GetCellAtIndex(1)->RewardContainer->ActiveSelf()) << "a reward of 0 is hidden";
  EXPECT_EQ(table->GetCellAtIndex(1)->ScoreText->FontSize(), 25);

  // Only rows in view have cells. The table is 600 units high and a row with its gap takes 98, so
  // the relegation line at 15 is far below the view and just one zone cell is found further down.
  for (int index = 0; index <= table->ActiveEndIndex(); ++index) {
    if (index == 3) {
      EXPECT_EQ(table->GetCellAtIndex(index), nullptr) << "the promotion line is no table row";
      continue;
    }
    LeaderboardCellView* row = table->GetCellAtIndex(index);
    ASSERT_NE(row, nullptr) << index;
    const bool player = index == 2;
    EXPECT_EQ(row->IsPlayer(), player) << index;
    EXPECT_EQ(row->BackgroundImage->GetSprite()->name, player ? "LeaderboardRowGreen" : "LeaderboardRowWhite");
    ASSERT_EQ(row->OwnLayer() != nullptr, player) << index;
    if (player) {
      EXPECT_EQ(row->OwnLayer()->SortingOrder(), 74) << "above the popup, away from the result screen";
    }
  }
  // Zone cells are collected from the table's children because GetCellAtIndex gives null for a
  // separator.
  std::vector<LeaderboardZoneCellView*> zones;
  table->GetGameObject().GetComponentsInChildren(zones);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0]->ZoneText->GetText(), "PROMOTION ZONE");
  EXPECT_EQ(zones[0]->LeftArrow->GetSprite()->name, "LeaderboardArrowGreen");
}

TEST_F(LeaderboardScrollerElementTest, ThePinnedCopyTakesTheEdgeThePlayersRowHasLeft) {
  LeagueRows rows = Rows(50, 20);
  table->Initialize(rows, 20, false, -1, -1, true, false);
  table->InitPlayerCellClone();
  LeaderboardCellView* copy = table->PlayerCellClone();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetGameObject().ActiveSelf()) << "hidden until the player's row leaves the view";
  EXPECT_TRUE(copy->IsPlayer());
  auto* list = table->List.Get();
  // Height of a row plus the gap to the next, which puts the top of row 20 at 1960 units.
  const float pitch = 90.0f + 8.0f;
  struct Step {
    float position;  // scroll position in units from the top
    bool shown;
    const char* mask;
    bool rowOnOwnLayer;
  };
  // At 20 * pitch + 60 the row's top is 60 units above the view and its centre, 45 lower, is 15
  // above it. At 20 * pitch - 580 the row's top is 580 units down a table of 600, so its centre
  // lies below the bottom edge. In both steps a strip of the row is still in view, which is why it
  // still has a cell.
  const Step steps[] = {
      {20 * pitch - 250.0f, false, "LeaderboardMask", true},   // the row in the middle of the view
      {20 * pitch + 60.0f, true, "LeaderboardMaskTop", false},  // its centre above the top edge's pin
      {20 * pitch - 200.0f, false, "LeaderboardMask", true},
      {20 * pitch - 580.0f, true, "LeaderboardMaskBottom", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.position);
    list->SetScrollPosition(step.position);
    sim.StepFrames(1);
    EXPECT_EQ(copy->GetGameObject().ActiveSelf(), step.shown);
    EXPECT_EQ(table->MaskImage->GetSprite()->name, step.mask);
    ASSERT_NE(table->PlayerCellView(), nullptr);
    // The row gives up its own layer while the copy stands in for it and gets it back when it
    // returns to the view.
    EXPECT_EQ(table->PlayerCellView()->OwnLayer() != nullptr, step.rowOnOwnLayer);
  }
  // The last step left the copy pinned at the bottom, so the lower corners of copy and table must
  // meet.
  const auto tableCorners = engine::ui::RectTransform::Of(table->GetGameObject()).GetWorldCorners();
  const auto copyCorners = copy->Rect().GetWorldCorners();
  EXPECT_NEAR(copyCorners[0].y, tableCorners[0].y, 0.5f) << "pinned inside the bottom edge";

  // At the top of the list row 20 is about 1960 units away and has no cell at all, unlike in the
  // steps above.
  list->SetScrollPosition(0.0f);
  sim.StepFrames(1);
  EXPECT_EQ(table->PlayerCellView(), nullptr);
  EXPECT_TRUE(copy->GetGameObject().ActiveSelf()) << "out of sight altogether, the copy stays where it was";
  // Switching snapping off hides the copy even though the player's row is still out of view.
  table->SetSnappingEnabled(false);
  EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
}

}  // namespace
