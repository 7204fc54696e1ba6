/*
 * Checks how canvases size, scale and sort themselves, and that changes reach the layout at the
 * next update. Tests build canvases on a simulated screen of 1080 by 1920, change a screen, canvas
 * or transform setting, usually force a canvas update, and then read rectangles and world corners.
 * The last test runs one scene through several kinds of change after the layout has settled.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::ContentSizeFitter;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UiScreen;
using engine::ui::Vector2;

class CanvasTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenAndFollowsItsSize) {
  GameObject* object = ui_test::MakeCanvas();
  RectTransform& rect = RectTransform::Of(*object);
  EXPECT_EQ(rect.GetRect().Size(), Vector2(1080, 1920));
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(rect.GetWorldCorners()[0], Vector3(0, 0, 0));
  EXPECT_EQ(rect.GetWorldCorners()[2], Vector3(1080, 1920, 0));

  UiScreen::SetSize(720, 1280);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(720, 1280));
  EXPECT_EQ(rect.GetWorldCorners()[2], Vector3(720, 1280, 0));
}

TEST_F(CanvasTest, AnUnusableScreenSizeIsRefused) {
  testing_support::LogRecorder recorder;
  // One side of zero is enough for the whole size to be refused: the valid height of 1280 is not
  // taken over either.
  UiScreen::SetSize(0, 1280);
  EXPECT_EQ(UiScreen::Size(), Vector2(1080, 1920));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "interface screen"));
}

TEST_F(CanvasTest, AReferenceResolutionScalesTheCanvasByWidthHeightOrABlend) {
  GameObject* object = ui_test::MakeCanvas();
  Canvas* canvas = object->GetComponent<Canvas>();
  canvas->SetReferenceResolution({540, 960});
  // Against the reference of 540 by 960 the width ratio is 1080 / 540 = 2 and the height ratio
  // 1440 / 960 = 1.5, so matching width gives 2 and matching height 1.5.
  UiScreen::SetSize(1080, 1440);
  canvas->SetMatchWidthOrHeight(0);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  canvas->SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  canvas->SetMatchWidthOrHeight(0.5f);
  // The blend is the geometric mean, sqrt(2 * 1.5), about 1.732, and not the plain average of
  // 1.75.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), std::sqrt(3.0f));

  // The canvas keeps covering the screen: fewer, larger units.
  RectTransform& rect = RectTransform::Of(*object);
  // The rectangle is in canvas units and the corners are in screen units: about 623.5 units wide
  // times 1.732 gives 1080 again.
  EXPECT_NEAR(rect.GetRect().width * canvas->ScaleFactor(), 1080.0f, 0.01f);
  EXPECT_NEAR(rect.GetWorldCorners()[2].y, 1440.0f, 0.01f);
  GameObject* box = ui_test::MakeRect("box", object, 10, 10, 100, 100);
  // The right edge of the box is at 10 + 100 = 110 units, which the scale turns into about 190.5
  // on the screen.
  EXPECT_NEAR(RectTransform::Of(*box).GetWorldCorners()[2].x, 110.0f * std::sqrt(3.0f), 0.01f);
}

TEST_F(CanvasTest, ANestedCanvasSortsWithItsParentUnlessItOverridesSorting) {
  GameObject* root = ui_test::MakeCanvas("root", 3);
  GameObject* nestedObject = GameObject::Create("nested", root);
  Canvas* nested = nestedObject->AddComponent<Canvas>();
  nested->SetSortingOrder(7);
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(nested->RootCanvas(), root->GetComponent<Canvas>());
  // Its own order of 7 is stored but has no effect until sorting is overridden; until then the
  // root's 3 counts.
  EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
  nested->SetOverrideSorting(true);
  EXPECT_EQ(nested->EffectiveSortingOrder(), 7);
  EXPECT_TRUE(nested->SortsOnItsOwn());
}

// A nested canvas is a root while the canvas above it is off: the update lays it out over the screen then, and as
// a part of its parent again once that is back on.
TEST_F(CanvasTest, ANestedCanvasIsLaidOutAsARootWhileTheCanvasAboveItIsOff) {
  GameObject* outer = ui_test::MakeCanvas("outer");
  GameObject* inner = ui_test::MakeRect("inner", outer, 10, 20, 300, 400);
  inner->AddComponent<Canvas>();
  Canvas::ForceUpdateCanvases();
  RectTransform& rect = RectTransform::Of(*inner);
  EXPECT_EQ(rect.GetRect().Size(), Vector2(300, 400));

  // Only the canvas component is switched off, so the outer object stays active and the inner
  // canvas is still laid out.
  outer->GetComponent<Canvas>()->SetEnabled(false);
  UiScreen::SetSize(720, 1280);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(720, 1280));

  outer->GetComponent<Canvas>()->SetEnabled(true);
  Canvas::ForceUpdateCanvases();
  // Covering the screen must not have overwritten the authored rectangle, which comes back with
  // its old size and corner although the screen is now smaller.
  EXPECT_EQ(rect.GetRect().Size(), Vector2(300, 400));
  EXPECT_EQ(rect.GetWorldCorners()[0], Vector3(10, 20, 0));
}

TEST_F(CanvasTest, AddingAndRemovingARootCanvasAtRunTimeDrivesTheRectangle) {
  GameObject* object = GameObject::Create("panel");
  RectTransform& rect = RectTransform::Of(*object);
  EXPECT_EQ(rect.GetRect().Size(), Vector2(100, 100));
  // Adding the canvas takes hold at once, without an update.
  Canvas* canvas = object->AddComponent<Canvas>();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(1080, 1920));
  // The component is removed by the time the frame ends, so a frame is stepped before the
  // rectangle is expected back at its former 100 by 100.
  engine::Object::Destroy(canvas);
  sim.StepFrames(1);
  EXPECT_EQ(object->GetComponent<Canvas>(), nullptr);
  rect.ForceUpdateRectTransforms();
  EXPECT_EQ(rect.GetRect().Size(), Vector2(100, 100));
}

/// Root canvases as a match shows them: a heads-up display whose score box fits its text and an empty touch
/// canvas; with labels, also a label canvas carried by a moving object.
struct MatchCanvases {
  // These initialisers use one another, so hud must stay before scoreBox and scoreBox before
  // score.
  GameObject* hud = ui_test::MakeCanvas("hud");
  GameObject* scoreBox = ui_test::MakeRect("scoreBox", hud, 40, 1700, 100, 80);
  Text* score = scoreBox->AddComponent<Text>();
  GameObject* touch = ui_test::MakeCanvas("touch", 5);
  GameObject* carrier = nullptr;
  GameObject* labels = nullptr;
  GameObject* badge = nullptr;

  explicit MatchCanvases(bool withLabels) {
    score->SetFontSize(40);
    score->SetText("0");
    scoreBox->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    if (!withLabels) return;
    // The carrier has no canvas, so the label canvas below it is a root canvas whose parent can
    // move.
    carrier = GameObject::Create("carrier");
    labels = GameObject::Create("labels", carrier);
    labels->AddComponent<Canvas>();
    badge = ui_test::MakeRect("badge", labels, 300, 500, 60, 60);
  }

  // Switches the roots off so that the canvases of one case take no part in the updates of the
  // next. The carrier is null when the scene was built without labels.
  void Remove() const {
    for (GameObject* root : {hud, touch, carrier})
      if (root != nullptr) root->SetActive(false);
  }
};

// After frames in which nothing changed, every canvas is taken as settled; a change anywhere, however it is made,
// must still reach the layout at the next update, with nothing else stale.
TEST_F(CanvasTest, AChangeAfterSettledFramesIsLaidOutAtTheNextUpdate) {
  struct Case {
    const char* what;
    bool withLabels;
    std::function<void(MatchCanvases&)> change;
    std::function<void(const MatchCanvases&)> check;
  };
  const std::vector<Case> cases = {
      {"the score's text", false, [](MatchCanvases& m) { m.score->SetText("12:0"); },
       [](const MatchCanvases& m) {
         // The box must follow the new, longer text, not the "0" it was settled on.
         EXPECT_EQ(RectTransform::Of(*m.scoreBox).GetRect().width, m.score->PreferredWidth());
       }},
      {"the score box moved by a tween", false,
       [](MatchCanvases& m) { m.scoreBox->GetTransform().SetLocalPosition(Vector3(-400, 300, 0)); },
       [](const MatchCanvases& m) {
         // The local position counts from the centre of the canvas, (540, 960), so the new place
         // is 540 - 400 = 140 and 960 + 300 = 1260. The layout has to take over this direct write
         // to the transform and not put the box back at (40, 1700).
         EXPECT_EQ(RectTransform::Of(*m.scoreBox).AnchoredPosition(), Vector2(140, 1260)) << "the move is kept";
         EXPECT_EQ(RectTransform::Of(*m.scoreBox).GetWorldCorners()[0], Vector3(140, 1260, 0));
       }},
      {"the screen size", false, [](MatchCanvases&) { UiScreen::SetSize(720, 1280); },
       [](const MatchCanvases& m) {
         // The touch canvas has no children, yet it must follow the screen as well.
         for (GameObject* canvas : {m.hud, m.touch})
           EXPECT_EQ(RectTransform::Of(*canvas).GetRect().Size(), Vector2(720, 1280)) << canvas->Name();
       }},
      {"the carrier of the label canvas moved", true,
       [](MatchCanvases& m) { m.carrier->GetTransform().SetLocalPosition(Vector3(250, -30, 0)); },
       [](const MatchCanvases& m) {
         // The carrier's move by (250, -30) must be cancelled out in the root canvas, and the
         // badge stays where it was on the screen with it.
         EXPECT_EQ(RectTransform::Of(*m.labels).GetWorldCorners()[0], Vector3(0, 0, 0)) << "it still covers the screen";
         EXPECT_EQ(RectTransform::Of(*m.badge).GetWorldCorners()[0], Vector3(300, 500, 0));
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The screen size outlives a case: the third leaves 720 by 1280, and the fourth must start
    // from the full size again.
    UiScreen::SetSize(1080, 1920);
    MatchCanvases canvases(test.withLabels);
    // Repeated updates with no change let the canvases settle, so that the change below is what
    // has to wake them.
    for (int frame = 0; frame < 3; ++frame) Canvas::ForceUpdateCanvases();
    test.change(canvases);
    Canvas::ForceUpdateCanvases();
    test.check(canvases);
    canvases.Remove();
  }
  UiScreen::SetSize(1080, 1920);
}

}  // namespace
