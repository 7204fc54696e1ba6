/*
 * Runs a table of edits against two identical settings screens and checks that an incremental
 * layout and a full one place every rectangle alike. For each entry both screens are built and
 * laid out until they are settled; then the same edit is made to both and the trees are compared
 * over several frames. UpdateLayout drives one screen, ForceRebuildLayoutImmediate the other. The
 * screens share one simulated engine and the global UiScreen size, so each round sets the size
 * first and switches its canvases off at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::ui::Canvas;
using engine::ui::ContentSizeFitter;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::Image;
using engine::ui::LayoutElement;
using engine::ui::LayoutRebuilder;
using engine::ui::RectOffset;
using engine::ui::RectTransform;
using engine::ui::Sprite;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::UiScreen;
using engine::ui::Vector2;
using engine::ui::VerticalLayoutGroup;

/// A settings screen: a stretched panel holding a free title and a fitted column of rows, each an icon, a
/// wrapping label with flexible width and a button of fixed preferred size; the last row keeps its children's
/// own widths.
struct Screen {
  // Plain pointers into the scene: the struct has no destructor that removes the objects, so they
  // outlive it.
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* title = nullptr;
  GameObject* column = nullptr;
  // The four vectors share one index, the row's number at creation. Moving a row among its
  // siblings does not reorder them, so rows[2] stays the row that keeps its children's widths.
  std::vector<GameObject*> rows;
  std::vector<Text*> labels;
  std::vector<Image*> icons;
  std::vector<LayoutElement*> buttons;

  Screen() {
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
    panel = GameObject::Create("panel", canvas);
    RectTransform& panelRect = RectTransform::Of(*panel);
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({1, 1});
    // The anchors span the whole canvas, so the size delta is added to the canvas size: on 1080 ×
    // 1920 the panel becomes 1020 × 1620.
    panelRect.SetSizeDelta({-60, -300});
    title = ui_test::MakeRect("title", panel, 40, 20, 300, 80);
    title->AddComponent<Text>()->SetText("Settings");

    column = GameObject::Create("column", panel);
    RectTransform& columnRect = RectTransform::Of(*column);
    // Anchored along the panel's top edge with the pivot on that edge, so the width follows the
    // panel and a height written by the fitter extends the column downwards.
    columnRect.SetAnchorMin({0, 1});
    columnRect.SetAnchorMax({1, 1});
    columnRect.SetPivot({0.5f, 1});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(6);
    group->SetChildForceExpandHeight(false);
    column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    for (int i = 0; i < 3; ++i) {
      GameObject* row = GameObject::Create("row" + std::to_string(i), column);
      // The result is dropped, but Of works on a freshly created object, so after this call the
      // row has a RectTransform before its layout group is added.
      RectTransform::Of(*row);
      auto* layout = row->AddComponent<HorizontalLayoutGroup>();
      layout->SetPadding({12, 12, 4, 4});
      layout->SetSpacing(10);
      layout->SetChildAlignment(TextAnchor::MiddleLeft);
      layout->SetChildForceExpandWidth(false);
      layout->SetChildForceExpandHeight(false);
      if (i == 2) layout->SetChildControlWidth(false);

      GameObject* icon = ui_test::MakeRect("icon", row, 0, 0, 50, 50);
      icons.push_back(icon->AddComponent<Image>());
      icons.back()->SetSprite(Sprite{"flag", {64, 48}});
      GameObject* label = ui_test::MakeRect("label", row, 0, 0, 200, 40);
      labels.push_back(label->AddComponent<Text>());
      labels.back()->SetFontSize(26);
      labels.back()->SetText("Sound effects " + std::to_string(i));
      // With forced expansion off, spare width goes by flexible width, and in each row the label
      // is the one child given any.
      label->AddComponent<LayoutElement>()->SetFlexibleWidth(1);
      // The rectangle is 120 × 60 while the preferred size set below is 160 × 64. The difference
      // tells a controlled width from a kept one: the last row leaves its button 120 wide.
      GameObject* button = ui_test::MakeRect("button", row, 0, 0, 120, 60);
      button->AddComponent<Image>();
      buttons.push_back(button->AddComponent<LayoutElement>());
      buttons.back()->SetPreferredWidth(160);
      buttons.back()->SetPreferredHeight(64);
      rows.push_back(row);
    }
  }

  RectTransform& Root() const { return RectTransform::Of(*canvas); }
};

/// Everything a layout writes of one rectangle, bit for bit.
struct Placement {
  // Of fills these by position, so the order here must match its list; two swapped Vector2 members
  // would still compile. Keep to float vectors, as a member that brings padding would put
  // undefined bytes into the comparison.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, rectMin, rectSize;
  Vector3 localPosition, localScale;

  static Placement Of(const RectTransform& rect) {
    const auto bounds = rect.GetRect();
    return {rect.AnchorMin(),
            rect.AnchorMax(),
            rect.Pivot(),
            rect.AnchoredPosition(),
            rect.SizeDelta(),
            bounds.Min(),
            bounds.Size(),
            rect.GetTransform().LocalPosition(),
            rect.GetTransform().LocalScale()};
  }
  // Comparing bytes is stricter than comparing floats: 0.0f and -0.0f count as different, while
  // two NaNs with the same bits count as equal.
  bool operator==(const Placement& other) const { return std::memcmp(this, &other, sizeof(Placement)) == 0; }
};

// Walks both trees in step, parent before children. The nested traces spell out the path of names
// to a failing object, and a differing placement does not stop the descent, so the children are
// still compared.
void ExpectSamePlacements(const GameObject& laidOut, const GameObject& reference) {
  SCOPED_TRACE(laidOut.Name());
  const RectTransform* rect = engine::ui::ComponentKinds::Find<RectTransform>(laidOut);
  const RectTransform* expected = engine::ui::ComponentKinds::Find<RectTransform>(reference);
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(expected, nullptr);
  EXPECT_TRUE(Placement::Of(*rect) == Placement::Of(*expected));
  // Must hold before the loop, which indexes both child lists with one counter. A failed ASSERT
  // leaves just this call, so the caller goes on with the next sibling.
  ASSERT_EQ(laidOut.Children().size(), reference.Children().size());
  for (size_t i = 0; i < laidOut.Children().size(); ++i)
    ExpectSamePlacements(*laidOut.Children()[i], *reference.Children()[i]);
}

// An edit and its label for the failure trace. The function runs once per screen, so it must have
// the same effect both times; an edit of global state, such as the screen size, has to bear being
// repeated.
struct Change {
  const char* what;
  std::function<void(Screen&)> make;
};

// One screen is laid out only where something changed, its twin in full every frame; after each change and in
// the frames after it they must agree bit for bit.
TEST(LayoutRebuilderTest, ALayoutOnlyWhereSomethingChangedPlacesEverythingAsAFullLayoutDoes) {
  const std::vector<Change> changes = {
      {"nothing", [](Screen&) {}},
      {"a label's text wraps", [](Screen& s) { s.labels[0]->SetText("Sound effects and music, both of them, loud"); }},
      {"a label's font size", [](Screen& s) { s.labels[1]->SetFontSize(40); }},
      {"an icon's sprite",
       [](Screen& s) {
         // The new sprite's height of 90 exceeds the button's preferred 64, which the old 48 did
         // not.
         s.icons[1]->SetSprite(Sprite{"big", {120, 90}});
       }},
      {"a button's preferred width", [](Screen& s) { s.buttons[0]->SetPreferredWidth(260); }},
      {"a button leaves the layout", [](Screen& s) { s.buttons[1]->SetIgnoreLayout(true); }},
      {"the column's spacing and padding",
       [](Screen& s) {
         auto* group = s.column->GetComponent<VerticalLayoutGroup>();
         group->SetSpacing(20);
         group->SetPadding(RectOffset{5, 5, 30, 10});
       }},
      {"a row's alignment and expansion",
       [](Screen& s) {
         auto* group = s.rows[0]->GetComponent<HorizontalLayoutGroup>();
         group->SetChildAlignment(TextAnchor::LowerRight);
         group->SetChildForceExpandWidth(true);
         group->SetChildControlHeight(false);
       }},
      {"an icon's own size in the row that keeps widths",
       [](Screen& s) {
         // The icon was created first, so it is child 0. This row's group does not control widths,
         // which makes the 90 written here an input to the layout and not something it overwrites.
         RectTransform::Of(*s.rows[2]->Children()[0]).SetSizeDelta({90, 70});
       }},
      {"the column stops fitting",
       [](Screen& s) {
         s.column->GetComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::Unconstrained);
       }},
      {"the panel's size, anchors and pivot",
       [](Screen& s) {
         // The column is anchored across the panel's width, so this edit has to reach the rows and
         // their children too, although none of them was touched.
         RectTransform& panel = RectTransform::Of(*s.panel);
         panel.SetSizeDelta({-200, -100});
         panel.SetAnchorMin({0.1f, 0});
         panel.SetPivot({0.2f, 0.7f});
       }},
      {"the title's anchored position",
       [](Screen& s) {
         // The title is a child of the panel, outside the column, so no layout group sets its
         // position and the layout has to leave this value standing.
         RectTransform::Of(*s.title).SetAnchoredPosition({70, 33});
       }},
      {"the title's Transform moved by a tween",
       [](Screen& s) { s.title->GetTransform().SetLocalPosition(Vector3(-100.5f, 250.25f, 3.0f)); }},
      {"a row's Transform moved", [](Screen& s) { s.rows[1]->GetTransform().SetLocalPosition(Vector3(7, 8, 0)); }},
      {"a label's Transform turned and scaled, then moved in world space",
       [](Screen& s) {
         // These edits go through the Transform and not the RectTransform, so the incremental
         // layout has to learn of them by that route.
         engine::Transform& label = s.labels[2]->GetTransform();
         label.SetLocalEulerAngles(Vector3(0, 0, 30));
         label.SetLocalScale(Vector3(1.5f, 1.5f, 1));
         label.Translate(Vector3(12, -4, 0));
       }},
      {"the canvas's Transform scaled", [](Screen& s) { s.canvas->GetTransform().SetLocalScale(Vector3(2, 2, 1)); }},
      {"the canvas's reference resolution and match",
       [](Screen& s) {
         // On the 1080 × 1920 screen both ratios are 1.5 (1080 / 720 and 1920 / 1280), so an even
         // blend of the two is 1.5 as well.
         auto* canvas = s.canvas->GetComponent<Canvas>();
         canvas->SetReferenceResolution({720, 1280});
         canvas->SetMatchWidthOrHeight(0.5f);
       }},
      {"the screen size", [](Screen&) { UiScreen::SetSize(1170, 2532); }},
      {"an object made elsewhere, with a new label text",
       [](Screen& s) {
         // This object has no parent and belongs to neither tree, so the comparison never visits
         // it; the label text changed in the same step must still be laid out.
         GameObject::Create("elsewhere");
         s.labels[2]->SetText("Music");
       }},
      {"a row deactivated", [](Screen& s) { s.rows[0]->SetActive(false); }},
      {"a row's layout group disabled",
       [](Screen& s) { s.rows[1]->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false); }},
      {"a row moved to the top", [](Screen& s) { s.rows[2]->SetSiblingIndex(0); }},
      {"a row added",
       [](Screen& s) {
         // Becomes the column's last child but is not entered in the rows vector. The comparison
         // finds it by walking the children.
         GameObject* row = ui_test::MakeRect("extra", s.column, 0, 0, 300, 90);
         row->AddComponent<LayoutElement>()->SetPreferredHeight(90);
       }},
      {"the canvas turned into a world canvas",
       [](Screen& s) { s.canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace); }},
  };
  // Lives across the whole loop, so objects built for one change are still there when the next
  // pair of screens is made.
  testing_support::SimulatedEngine sim;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Undoes the change that sets 1170 × 2532, and must come before the screens are built and laid
    // out.
    UiScreen::SetSize(1080, 1920);
    Screen laidOut;
    Screen reference;
    // Settles both screens, so that the edit is the only thing left for the incremental layout to
    // pick up. The reference gets the same number of passes to give both the same history.
    for (int frame = 0; frame < 2; ++frame) {
      LayoutRebuilder::UpdateLayout(laidOut.Root());
      LayoutRebuilder::ForceRebuildLayoutImmediate(reference.Root());
    }
    // Both edits come before either layout, so a change of the global screen size cannot reach one
    // screen a pass earlier than the other.
    change.make(laidOut);
    change.make(reference);
    // The first pass must take the edit in; the later ones, with nothing new, must keep the result
    // while the reference is laid out again in full.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      LayoutRebuilder::UpdateLayout(laidOut.Root());
      LayoutRebuilder::ForceRebuildLayoutImmediate(reference.Root());
      ExpectSamePlacements(*laidOut.canvas, *reference.canvas);
    }
    // The objects are not destroyed here, so inactive canvases keep this round's screens out of
    // the following ones.
    laidOut.canvas->SetActive(false);
    reference.canvas->SetActive(false);
  }
  // The size is global and would otherwise carry over into tests run later in the same process.
  UiScreen::SetSize(1080, 1920);
}

}  // namespace
