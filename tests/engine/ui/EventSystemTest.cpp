/*
 * Feeds pointer samples into an event system and checks which handlers hear of them and in what
 * order. The parameterised part builds one fixed scene, lets a case alter it, plays the case's
 * presses, moves and releases, steps a single frame and compares the probes' shared log with the
 * expected lines. The separate tests below step between samples where an object has to change in
 * mid-press, or copy the event data to look at its fields. Comparing the whole log means that an
 * extra, missing or misplaced event fails a case just as a wrong receiver does.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::PointerSample;
using engine::ui::Vector2;
using ui_test::DragProbe;
using ui_test::Log;
using ui_test::MakeImage;
using ui_test::PointerProbe;
using ui_test::PressProbe;

/// The screen every routing case starts from (on the 1080 × 1920 canvas):
/// background (0,0)–(1080,1920) with every handler; button (100,100) 200 × 100 with every handler and a
/// handler-less label over all of it; other (500,100) 200 × 100 with every handler; list (100,1000)
/// 400 × 300 that drags, holding item (100,1000) 400 × 100 that presses; mask (600,1000) 200 × 200 holding
/// clipped (600,900) 200 × 200 that presses.
struct Scene {
  GameObject* canvas = nullptr;
  GameObject* background = nullptr;
  GameObject* button = nullptr;
  GameObject* label = nullptr;
  GameObject* other = nullptr;
  GameObject* list = nullptr;
  GameObject* item = nullptr;
  GameObject* mask = nullptr;
  GameObject* clipped = nullptr;
};

// Creation order matters here: later siblings lie on top, so the background has to come first or
// it would take the presses meant for the others. Positions are relative to the parent, which is
// why the label and the item sit at (0,0) and still cover their parents' corners.
Scene BuildScene(Log& log) {
  Scene scene;
  scene.canvas = ui_test::MakeCanvas();
  scene.background = MakeImage("background", scene.canvas, 0, 0, 1080, 1920);
  scene.background->AddComponent<PointerProbe>("background", log);
  scene.button = MakeImage("button", scene.canvas, 100, 100, 200, 100);
  scene.button->AddComponent<PointerProbe>("button", log);
  scene.label = MakeImage("label", scene.button, 0, 0, 200, 100);
  scene.other = MakeImage("other", scene.canvas, 500, 100, 200, 100);
  scene.other->AddComponent<PointerProbe>("other", log);
  scene.list = MakeImage("list", scene.canvas, 100, 1000, 400, 300);
  scene.list->AddComponent<DragProbe>("list", log);
  scene.item = MakeImage("item", scene.list, 0, 0, 400, 100);
  scene.item->AddComponent<PressProbe>("item", log);
  scene.mask = MakeImage("mask", scene.canvas, 600, 1000, 200, 200);
  scene.mask->AddComponent<engine::ui::Mask>();
  // The offset of -100 leaves y 900–1000 of this image outside the mask and y 1000–1100 inside it.
  // A press at (700,950) therefore falls through to the background, while one at (700,1050) hits
  // this image.
  scene.clipped = MakeImage("clipped", scene.mask, 0, -100, 200, 200);
  scene.clipped->AddComponent<PressProbe>("clipped", log);
  return scene;
}

struct Step {
  PointerSample::Kind kind;
  float x;
  float y;
};

constexpr auto Press = PointerSample::Kind::Press;
constexpr auto Move = PointerSample::Kind::Move;
constexpr auto Release = PointerSample::Kind::Release;

// One row of the table. An empty change leaves the scene as built, and an empty expected log
// states that no probe may hear anything.
struct RoutingCase {
  std::string name;
  std::function<void(Scene&)> change;
  std::vector<Step> steps;
  Log expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name; without
// it a failing parameter would be shown as raw bytes.
void PrintTo(const RoutingCase& routing, std::ostream* out) { *out << routing.name; }

// Distances decide the drag cases. From a press at (200,150), a move to (209,150) covers 9 pixels
// and starts nothing, while one to (206,158) covers √(6² + 8²) = 10 and starts the drag. A click
// depends on where the release lands: back over the pressed button it is sent even after a drag by
// the button itself. When the list takes over the drag from the pressed item, the item gets its Up
// at once, before the first Drag, and no Click follows.
std::vector<RoutingCase> RoutingCases() {
  // Shared by the cases whose blocker must not block: the press at (600,150) has to reach the
  // object underneath as though nothing covered it.
  const Log fullClickOnOther{"other.Enter", "other.Down", "other.Up", "other.Click", "other.Exit"};
  // A hit travels up the parents and not down to whatever lies underneath. With the button's probe
  // disabled, the label is still hit and no parent handles the press, so the background stays
  // silent although it lies behind. Deactivating the button removes its images from the hit test,
  // and the background then gets the full click. The item's press shows no Enter line, because
  // neither its probe nor the list's logs one and the background is a sibling, not a parent.
  return {
      {"PressOnALabelGoesToTheNearestHandlerAboveIt", nullptr,
       {{Press, 200, 150}, {Release, 200, 150}},
       {"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}},
      {"ReleaseAwayFromThePressGoesToThePressedObjectWithoutAClick", nullptr,
       {{Press, 200, 150}, {Move, 600, 150}, {Release, 600, 150}},
       {"button.Enter", "button.Down", "button.Exit", "other.Enter", "button.BeginDrag", "button.Drag", "button.Up",
        "button.EndDrag", "other.Exit"}},
      {"ComingBackOverThePressedObjectStillClicks", nullptr,
       {{Press, 200, 150}, {Move, 600, 150}, {Move, 200, 150}, {Release, 200, 150}},
       {"button.Enter", "button.Down", "button.Exit", "other.Enter", "button.BeginDrag", "button.Drag", "other.Exit",
        "button.Enter", "button.Drag", "button.Up", "button.Click", "button.EndDrag", "button.Exit"}},
      {"AMoveShortOfTheDragThresholdBeginsNoDrag", nullptr,
       {{Press, 200, 150}, {Move, 209, 150}, {Release, 209, 150}},
       {"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}},
      {"AMoveOfTheDragThresholdBeginsTheDrag", nullptr,
       {{Press, 200, 150}, {Move, 206, 158}, {Release, 206, 158}},
       {"button.Enter", "button.Down", "button.BeginDrag", "button.Drag", "button.Up", "button.Click",
        "button.EndDrag", "button.Exit"}},
      {"BeginDragGoesToTheNearestDragHandlerAndCancelsThePress", nullptr,
       {{Press, 300, 1050}, {Move, 300, 1080}, {Release, 300, 1080}},
       {"item.Down", "list.BeginDrag", "item.Up", "list.Drag", "list.EndDrag"}},
      {"MovesWithoutAPressSendNothing", nullptr, {{Move, 200, 150}, {Move, 600, 150}}, {}},
      {"ADisabledHandlerReceivesNothingAndItsImageStillBlocks",
       [](Scene& scene) { scene.button->GetComponent<PointerProbe>()->SetEnabled(false); },
       {{Press, 200, 150}, {Release, 200, 150}},
       {}},
      {"AnInactiveObjectReceivesNothingAndLetsThePointerThrough", [](Scene& scene) { scene.button->SetActive(false); },
       {{Press, 200, 150}, {Release, 200, 150}},
       {"background.Enter", "background.Down", "background.Up", "background.Click", "background.Exit"}},
      {"ARaycastTargetImageBlocksWhatLiesBelowWithoutHandlers",
       [](Scene& scene) { MakeImage("blocker", scene.canvas, 500, 100, 200, 100); },
       {{Press, 600, 150}, {Release, 600, 150}},
       {}},
      {"AnImageThatIsNoRaycastTargetLetsThePointerThrough",
       [](Scene& scene) {
         MakeImage("blocker", scene.canvas, 500, 100, 200, 100)->GetComponent<Image>()->SetRaycastTarget(false);
       },
       {{Press, 600, 150}, {Release, 600, 150}},
       fullClickOnOther},
      {"ACanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough",
       [](Scene& scene) {
         // This image remains a raycast target, so the group alone has to let the pointer through.
         GameObject* blocker = MakeImage("blocker", scene.canvas, 500, 100, 200, 100);
         blocker->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       },
       {{Press, 600, 150}, {Release, 600, 150}},
       fullClickOnOther},
      {"AGroupIgnoringItsParentsBlocksAgain",
       [](Scene& scene) {
         GameObject* holder = MakeImage("holder", scene.canvas, 500, 100, 200, 100);
         // The holder has to be out of the way itself; otherwise its own image could swallow the
         // press and the case would pass without testing the child.
         holder->GetComponent<Image>()->SetRaycastTarget(false);
         holder->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         GameObject* blocker = MakeImage("blocker", holder, 0, 0, 200, 100);
         // Ignoring the parent groups cuts the child off from the holder's non-blocking setting,
         // so it blocks again and the object below hears nothing.
         blocker->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       {{Press, 600, 150}, {Release, 600, 150}},
       {}},
      {"AMaskClipsTheHitsOfWhatLiesOutsideIt", nullptr,
       {{Press, 700, 950}, {Release, 700, 950}},
       {"background.Enter", "background.Down", "background.Up", "background.Click", "background.Exit"}},
      {"InsideAMaskItsChildIsHit", nullptr,
       {{Press, 700, 1050}, {Release, 700, 1050}},
       {"clipped.Down", "clipped.Up", "clipped.Click"}},
      {"ASecondPressWhileHeldIsIgnored", nullptr,
       {{Press, 200, 150}, {Press, 600, 150}, {Release, 200, 150}},
       {"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}},
  };
}

class PointerRoutingTest : public ::testing::TestWithParam<RoutingCase> {
 protected:
  // Members are destroyed in reverse order, so the log outlives the engine and the event system.
  // The engine must also stay above the event system, which is constructed from it.
  Log log;
  testing_support::SimulatedEngine sim;
  EventSystem events{sim.engine};
};

// Each parameter gets a fresh fixture, so neither the log nor a held press carries over from one
// case to the next.
TEST_P(PointerRoutingTest, RoutesAsTheRulesSay) {
  const RoutingCase& routing = GetParam();
  Scene scene = BuildScene(log);
  // Calling an empty std::function throws, hence the test for cases that change nothing.
  if (routing.change) routing.change(scene);
  for (const Step& step : routing.steps) {
    const Vector2 at(step.x, step.y);
    if (step.kind == Press) events.Input().Press(at);
    if (step.kind == Move) events.Input().Move(at);
    if (step.kind == Release) events.Input().Release(at);
  }
  // The whole gesture is handled in this one frame, so samples that arrive together must still be
  // worked through in order rather than reduced to the last position.
  sim.StepFrames(1);
  EXPECT_EQ(log, routing.expected);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, PointerRoutingTest, ::testing::ValuesIn(RoutingCases()),
                         [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

/// Keeps a copy of what each handler was told.
class DataProbe : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IDragHandler {
 public:
  explicit DataProbe(std::vector<PointerEventData>& seen) : seen_(seen) {}
  void OnPointerDown(const PointerEventData& data) override { seen_.push_back(data); }
  void OnPointerUp(const PointerEventData& data) override { seen_.push_back(data); }
  void OnDrag(const PointerEventData& data) override { seen_.push_back(data); }

 private:
  // A reference, so the vector must outlive the component; the fixture below declares it ahead of
  // the engine for that reason.
  std::vector<PointerEventData>& seen_;
};

class EventSystemTest : public ::testing::Test {
 protected:
  Log log;
  std::vector<PointerEventData> seen;
  testing_support::SimulatedEngine sim;
  EventSystem events{sim.engine};
};

// The move from (100,100) to (130,140) gives a delta of (30,40), a distance of 50, which is well
// past the drag threshold. The probe has no begin or end handler, so exactly three records are
// expected: down, drag and up.
TEST_F(EventSystemTest, HandlersAreToldThePositionsTheDeltaThePressedObjectAndTheDrag) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* pad = MakeImage("pad", canvas, 0, 0, 500, 500);
  pad->AddComponent<DataProbe>(seen);
  events.Input().Press({100, 100});
  events.Input().Move({130, 140});
  events.Input().Release({130, 140});
  sim.StepFrames(1);

  // A fatal check, because the lines below index the records and would read past the end if one
  // were missing.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].position, Vector2(100, 100));
  EXPECT_FALSE(seen[0].dragging);
  EXPECT_EQ(seen[1].position, Vector2(130, 140));
  EXPECT_EQ(seen[1].pressPosition, Vector2(100, 100));
  EXPECT_EQ(seen[1].delta, Vector2(30, 40));
  EXPECT_TRUE(seen[1].dragging);
  EXPECT_EQ(seen[1].pointerPress.Get(), pad);
  EXPECT_EQ(seen[1].pointerDrag.Get(), pad);
  EXPECT_EQ(seen[2].pointerCurrentRaycast.Get(), pad);
  EXPECT_FALSE(events.IsPointerPressed());
}

TEST_F(EventSystemTest, AnObjectDeactivatedDuringThePressGetsNoReleaseAndNoClick) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* button = MakeImage("button", canvas, 0, 0, 200, 200);
  button->AddComponent<PressProbe>("button", log);
  events.Input().Press({50, 50});
  // The press has to be delivered before the button is deactivated; in a single frame with the
  // release, the test would not cover an object lost in mid-press.
  sim.StepFrames(1);
  button->SetActive(false);
  events.Input().Release({50, 50});
  sim.StepFrames(1);
  EXPECT_EQ(log, (Log{"button.Down"}));
}

// The press outlives its object. Since a second press is ignored while one is held, the release at
// (50,50) must end the first press even though nobody is left to be told, or the second object
// would never hear its own.
TEST_F(EventSystemTest, ADestroyedPressedObjectIsSkippedAndTheNextPressWorks) {
  GameObject* canvas = ui_test::MakeCanvas();
  GameObject* first = MakeImage("first", canvas, 0, 0, 200, 200);
  first->AddComponent<PressProbe>("first", log);
  GameObject* second = MakeImage("second", canvas, 300, 0, 200, 200);
  second->AddComponent<PressProbe>("second", log);
  events.Input().Press({50, 50});
  sim.StepFrames(1);
  engine::Object::Destroy(first);
  // Lets a frame pass after Destroy, so that the object is gone by the time the release arrives.
  sim.StepFrames(1);
  events.Input().Release({50, 50});
  events.Input().Press({350, 50});
  events.Input().Release({350, 50});
  sim.StepFrames(1);
  EXPECT_EQ(log, (Log{"first.Down", "second.Down", "second.Up", "second.Click"}));
}

TEST_F(EventSystemTest, TheDragThresholdCanBeChanged) {
  GameObject* canvas = ui_test::MakeCanvas();
  MakeImage("pad", canvas, 0, 0, 500, 500)->AddComponent<DragProbe>("pad", log);
  events.SetPixelDragThreshold(30);
  events.Input().Press({100, 100});
  events.Input().Move({120, 100});
  sim.StepFrames(1);
  EXPECT_TRUE(log.empty());
  // This step is only 10 pixels long, but the pointer is now 30 from the press, which meets the
  // threshold. The distance therefore counts from the press position and not from the previous
  // move, and the earlier 20-pixel move sends no late Drag.
  events.Input().Move({130, 100});
  events.Input().Release({130, 100});
  sim.StepFrames(1);
  EXPECT_EQ(log, (Log{"pad.BeginDrag", "pad.Drag", "pad.EndDrag"}));
}

}  // namespace
