/*
 * Measures canvas layout and hit testing on a scrolling table of 50 rows. Each benchmark builds
 * its own engine and screen through LaidOutLeagueScreen, which runs one layout pass before timing
 * starts. The layout benchmarks differ in what they change before the pass: nothing, every score,
 * or one score, while another rebuilds the tree from the canvas root regardless. The last one
 * leaves the layout alone and casts points at it.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

constexpr int kRows = 50;

/// A league table: a masked scroll view holding a fitted column of rows, each a row layout of an icon,
/// a name, a score and a button with a label: six interface elements a row, 300 in all.
struct LeagueScreen {
  // Counts only what Element creates. The canvas, view and content are created directly and left
  // out, so the total is 50 rows × 6 = 300.
  int elements = 0;
  ui::RectTransform* canvasRect = nullptr;
  std::vector<ui::Text*> scores;

  GameObject* Element(const std::string& name, GameObject* parent) {
    ++elements;
    GameObject* object = GameObject::Create(name, parent);
    ui::RectTransform::Of(*object);
    return object;
  }

  ui::Text* Label(const std::string& name, GameObject* parent, const std::string& text) {
    ui::Text* label = Element(name, parent)->AddComponent<ui::Text>();
    label->SetFontSize(28);
    label->SetText(text);
    return label;
  }

  LeagueScreen() {
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<ui::Canvas>()->SetReferenceResolution({1080, 1920});
    canvasRect = &ui::RectTransform::Of(*canvas);
    GameObject* view = GameObject::Create("view", canvas);
    ui::RectTransform& viewRect = ui::RectTransform::Of(*view);
    // With the anchors on opposite corners the size delta is relative to the canvas: 80 narrower
    // and 400 shorter, which makes 1000 × 1520 at the reference resolution.
    viewRect.SetAnchorMin({0, 0});
    viewRect.SetAnchorMax({1, 1});
    viewRect.SetSizeDelta({-80, -400});
    view->AddComponent<ui::Image>();
    view->AddComponent<ui::Mask>();
    ui::ScrollRect* scroll = view->AddComponent<ui::ScrollRect>();

    GameObject* content = GameObject::Create("content", view);
    ui::RectTransform& contentRect = ui::RectTransform::Of(*content);
    // Anchored along the view's top edge with the pivot at its own top, so the column spans the
    // view's width and grows downwards as rows add height.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5f, 1});
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->SetSpacing(8);
    column->SetChildForceExpandHeight(false);
    // The fitter takes the height from the column's preferred height, that is from the rows and
    // the spacing between them, so no content height is set by hand.
    content->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(&contentRect);

    for (int i = 0; i < kRows; ++i) {
      GameObject* row = Element("row", content);
      row->AddComponent<ui::Image>();
      auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
      layout->SetPadding({16, 16, 8, 8});
      layout->SetSpacing(12);
      layout->SetChildAlignment(ui::TextAnchor::MiddleLeft);
      layout->SetChildForceExpandWidth(false);
      layout->SetChildForceExpandHeight(false);

      GameObject* icon = Element("icon", row);
      ui::Image* flag = icon->AddComponent<ui::Image>();
      flag->SetSprite(ui::Sprite{"flag", {64, 48}});
      // The name is the one element in the row with a flexible width. As the row does not force
      // its children to expand, the spare width goes to the name and pushes the score and button
      // to the right.
      Label("name", row, "Player number " + std::to_string(i + 1))
          ->GetGameObject()
          .AddComponent<ui::LayoutElement>()
          ->SetFlexibleWidth(1);
      // Scores fall by 7 a row, from 1000 in the first to 657 in the last. The pointers are kept
      // so that benchmarks can change the texts without searching the tree.
      scores.push_back(Label("score", row, std::to_string(1000 - i * 7)));
      GameObject* button = Element("challenge", row);
      button->AddComponent<ui::Image>();
      button->AddComponent<ui::Button>();
      ui::LayoutElement* size = button->AddComponent<ui::LayoutElement>();
      size->SetPreferredWidth(180);
      size->SetPreferredHeight(72);
      Label("label", button, "Challenge");
    }
  }
};

// The screen in a running engine, laid out once so that every text has been measured.
struct LaidOutLeagueScreen {
  // Member order matters: engine is built on clock, and screen creates its objects without being
  // handed an engine, so both must exist first. Destruction runs the other way round.
  engine::VirtualClock clock;
  engine::Engine engine{clock};
  LeagueScreen screen;
  LaidOutLeagueScreen() { ui::Canvas::ForceUpdateCanvases(); }
};

// Nothing changes between iterations, so this is the cost of a layout pass over a screen that is
// already up to date.
void BM_CanvasLayout(benchmark::State& state) {
  LaidOutLeagueScreen laidOut;
  LeagueScreen& screen = laidOut.screen;
  for (auto _ : state) ui::Canvas::ForceUpdateCanvases();
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasLayout);

void BM_CanvasLayoutWithNewScores(benchmark::State& state) {
  LaidOutLeagueScreen laidOut;
  LeagueScreen& screen = laidOut.screen;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // The round makes each label's text differ from its last one, by 13 each time, and the
    // instance id makes the labels differ from one another. Setting the texts is part of the timed
    // work.
    for (ui::Text* score : screen.scores) score->SetText(std::to_string(round * 13 + score->GetInstanceId()));
    ui::Canvas::ForceUpdateCanvases();
  }
  state.counters["elements"] = screen.elements;
  state.counters["remeasured"] = static_cast<double>(screen.scores.size());
}
BENCHMARK(BM_CanvasLayoutWithNewScores);

// The steady frame's layout with nothing left to skip: the whole tree laid out again.
void BM_CanvasFullLayout(benchmark::State& state) {
  LaidOutLeagueScreen laidOut;
  LeagueScreen& screen = laidOut.screen;
  // Calls the rebuilder on the canvas root directly instead of going through ForceUpdateCanvases,
  // so an unchanged screen is still laid out in full.
  for (auto _ : state) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.canvasRect);
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasFullLayout);

// A frame in which one element changed: a single score is new.
void BM_CanvasLayoutWithOneNewScore(benchmark::State& state) {
  LaidOutLeagueScreen laidOut;
  LeagueScreen& screen = laidOut.screen;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Walks through the rows in turn: round 1 changes index 1, round 49 index 49 and round 50
    // index 0. A label comes up again 50 rounds later, when its number is 650 higher, so the text
    // is new each time.
    ui::Text* score = screen.scores[static_cast<size_t>(round) % screen.scores.size()];
    score->SetText(std::to_string(round * 13));
    ui::Canvas::ForceUpdateCanvases();
  }
  state.counters["elements"] = screen.elements;
}
BENCHMARK(BM_CanvasLayoutWithOneNewScore);

void BM_HitTest(benchmark::State& state) {
  LaidOutLeagueScreen laidOut;
  LeagueScreen& screen = laidOut.screen;
  const ui::Vector2 points[] = {{900, 1500}, {300, 1200}, {540, 960}, {540, 100}};
  size_t hits = 0;
  for (auto _ : state) {
    // One iteration casts all four points, so the reported time is for four raycasts and not for
    // one. Counting the hits gives the results a use, which keeps the calls from being optimised
    // away.
    for (const ui::Vector2& point : points) hits += ui::GraphicRaycaster::Raycast(point) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["elements"] = screen.elements;
  state.counters["points"] = 4;
}
BENCHMARK(BM_HitTest);

}  // namespace
