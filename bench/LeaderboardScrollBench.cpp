/*
 * Times scrolling through a long league table, one full view height per benchmark iteration. Setup
 * builds an engine, a canvas and a table, fills the table with generated entries, and runs one
 * untimed layout pass. Each timed iteration then moves the list and forces the canvases to lay
 * out, so row refilling and layout are measured together, without drawing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/LeaderboardTemplates.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingList.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeagueEntryData.h"

namespace {

constexpr int kRows = 1000;
constexpr float kViewHeight = 640.0f;

/// A 1,000-row league table scrolled by one screen per frame (wrapping at the bottom): the rows leaving the view are
/// refilled with the ones coming in, then the canvas lays out what changed.
void BM_LeaderboardScrollOneScreenPerFrame(benchmark::State& state) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>()->SetReferenceResolution({1080, 1920});
  auto& table = Game::Zintar::Content::PlaceLeaderboardTable(*canvas, {0.0f, 0.0f}, {900.0f, kViewHeight});
  Game::Scripts::Views::Elements::LeagueRows rows;
  for (int index = 0; index < kRows; ++index) {
    auto row = std::make_shared<Game::Scripts::Models::LeagueEntryData>();
    row->PlayerId = index + 1;
    row->PlayerName = "Player number " + std::to_string(index + 1);
    row->PlayerRank = static_cast<uint32_t>(index + 1);
    // Scores fall by 37 a row, from 200000 down to 163037 at index 999, so their order agrees with
    // the ranks given above.
    row->PlayerScore = static_cast<float>(200000 - index * 37);
    // Rewards shrink by 10 a rank: 1000 for index 0, 10 for index 99, and 0 from index 100 on.
    row->RankReward = index < 100 ? static_cast<float>(1000 - index * 10) : 0.0f;
    row->CountryFlag = engine::ui::Sprite{"FlagDE", {60, 40}};
    rows.push_back(row);
  }
  table.Initialize(rows, 500, false, -1, -1, false, false);
  engine::ui::RecyclingList& list = *table.List.Get();
  engine::ui::Canvas::ForceUpdateCanvases();  // warm-up: the first rows made and measured
  float position = 0.0f;
  int shown = 0;
  for (auto _ : state) {
    position += kViewHeight;
    // Positions run 640, 1280 and so on; the first one past the scrollable range becomes 0, so
    // that iteration jumps back to the top rather than moving one screen.
    if (position > list.ScrollSize()) position = 0.0f;
    list.SetScrollPosition(position);
    engine::ui::Canvas::ForceUpdateCanvases();
    shown += list.ActiveEndIndex() - list.ActiveStartIndex() + 1;
  }
  benchmark::DoNotOptimize(shown);
  state.counters["rows"] = kRows;
  state.counters["rows_in_view"] = static_cast<double>(list.ActiveEndIndex() - list.ActiveStartIndex() + 1);
}
BENCHMARK(BM_LeaderboardScrollOneScreenPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
