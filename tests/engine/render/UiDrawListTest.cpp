/*
 * Checks the list of vertices and commands that the interface is turned into before a device draws
 * it. The fixture builds small canvases on an 800 x 600 screen, Build lays them out and fills the
 * list, and the tests read it back. Commands point into one shared vertex array by first and
 * count, with six vertices to a rectangle. The cases cover partly filled images, the order of
 * canvases and masks, inherited alpha, shadows and outlines, and the size and place of text.
 */
#include "engine/render/UiDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiDrawCommand;
using engine::UiDrawKind;
using engine::UiDrawList;
using engine::UiTextureKind;
using engine::ui::Vector2;
namespace ui = engine::ui;

class UiDrawListTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the size is set once the simulated engine
  // exists.
  UiDrawListTest() { ui::UiScreen::SetSize(800, 600); }

  // A canvas with a parent is made to sort on its own; otherwise it would go along with the canvas
  // above it and its sorting order would not count.
  static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetOverrideSorting(parent != nullptr);
    return object;
  }

  // Anchors and pivot at the parent's lower left make x and y the rectangle's lower-left corner
  // and the size delta its whole size, so the tests can work with plain coordinates.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, float x, float y, float width,
                              float height) {
    GameObject* object = GameObject::Create(name, parent);
    ui::RectTransform& rect = ui::RectTransform::Of(*object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
    return object;
  }

  static ui::Image* MakeImage(const std::string& name, GameObject* parent, float x, float y, float width,
                              float height, Color color = Color::White()) {
    ui::Image* image = MakeRect(name, parent, x, y, width, height)->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
  }

  // Layout has to be up to date before the list reads it. The result refers to the fixture's one
  // list, so the next call overwrites what an earlier one returned; keep values, not references,
  // to compare two builds.
  const UiDrawList& Build() {
    ui::Canvas::ForceUpdateCanvases();
    list.Build();
    return list;
  }

  testing_support::SimulatedEngine sim;
  UiDrawList list;
};

/// Area and centroid of every triangle drawn, in the unit square of a rectangle.
struct Coverage {
  float area = 0.0f;
  Vector2 centroid{0.0f};
};

// Sums the triangles' areas and averages their centroids weighted by area, which together tell how
// much is covered and on which side. Overlapping triangles count twice, so a fill that draws a
// part double fails on its area.
Coverage Cover(const UiDrawList& list, const ui::Rect& rect) {
  Coverage coverage;
  Vector2 weighted(0.0f);
  const auto& vertices = list.Vertices();
  for (const UiDrawCommand& command : list.Commands()) {
    if (command.kind != UiDrawKind::Triangles) continue;
    for (uint32_t i = command.first; i < command.first + command.count; i += 3) {
      // Maps a position into the unit square: in the rectangle at (100, 50) of size 200 x 100, the
      // point (200, 100) becomes (0.5, 0.5).
      auto unit = [&](uint32_t at) { return (vertices[at].position - rect.Min()) / rect.Size(); };
      const Vector2 a = unit(i);
      const Vector2 b = unit(i + 1);
      const Vector2 c = unit(i + 2);
      // Half the cross product of two edges is the area; the absolute value makes the winding
      // irrelevant.
      const float area = 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
      coverage.area += area;
      weighted += area * (a + b + c) / 3.0f;
    }
  }
  // With nothing drawn the centroid stays at zero instead of becoming a division by zero.
  if (coverage.area > 0.0f) coverage.centroid = weighted / coverage.area;
  return coverage;
}

struct FillCase {
  const char* name;
  ui::FillMethod method;
  // The meaning depends on the method. Horizontal counts left, right and vertical bottom, top.
  // Radial90 counts corners clockwise from the lower left, and the wider radial fills count sides
  // as bottom, left, top, right.
  int origin;
  bool clockwise;
  float amount;
  Vector2 centroid;  // in the rectangle's unit square
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const FillCase& fill, std::ostream* out) { *out << fill.name; }

class FillTest : public UiDrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, AFilledImageCoversItsAmountOfTheRectangleOnTheSideItsOriginAndTurnSay) {
  const FillCase& c = GetParam();
  GameObject* canvas = MakeCanvas("Canvas");
  // The rectangle is twice as wide as high, so a radial fill that swept true angles on the screen
  // instead of shares of the unit square would miss the expected centroids.
  ui::Image* image = MakeImage("Gauge", canvas, 100, 50, 200, 100);
  image->SetType(ui::ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);

  const Coverage coverage = Cover(Build(), ui::Rect{100, 50, 200, 100});
  EXPECT_NEAR(coverage.area, c.amount, 1e-4f);
  EXPECT_NEAR(coverage.centroid.x, c.centroid.x, 1e-3f);
  EXPECT_NEAR(coverage.centroid.y, c.centroid.y, 1e-3f);
}

// A triangle's centroid is the mean of its corners. Half of a Radial90 fill, clockwise from the
// lower left, is the triangle (0, 0), (0, 1), (1, 1), whose centroid is (1/3, 2/3).
constexpr float kThird = 1.0f / 3.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;
using ui::FillMethod;

// A straight fill of 0.3 from the left covers 0 to 0.3 and centres at 0.15; from the right it
// centres at 0.85. An eighth of a full turn from the top is the triangle (0.5, 0.5), (0.5, 1), (1,
// 1), with its centroid at (2/3, 5/6). Whole fills centre at (0.5, 0.5) whatever their origin and
// turn.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft", FillMethod::Horizontal, 0, true, 0.3f, {0.15f, 0.5f}},
        FillCase{"HorizontalFromTheRight", FillMethod::Horizontal, 1, true, 0.3f, {0.85f, 0.5f}},
        FillCase{"VerticalFromTheBottom", FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.15f}},
        FillCase{"VerticalFromTheTop", FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.85f}},
        FillCase{"Radial90LowerLeftClockwise", FillMethod::Radial90, 0, true, 0.5f, {kThird, kTwoThirds}},
        FillCase{"Radial90LowerLeftAnticlockwise", FillMethod::Radial90, 0, false, 0.5f, {kTwoThirds, kThird}},
        FillCase{"Radial90UpperLeftClockwise", FillMethod::Radial90, 1, true, 0.5f, {kTwoThirds, kTwoThirds}},
        FillCase{"Radial90UpperRightClockwise", FillMethod::Radial90, 2, true, 0.5f, {kTwoThirds, kThird}},
        FillCase{"Radial90LowerRightClockwise", FillMethod::Radial90, 3, true, 0.5f, {kThird, kThird}},
        FillCase{"Radial90Whole", FillMethod::Radial90, 2, false, 1.0f, {0.5f, 0.5f}},
        FillCase{"Radial180BottomClockwise", FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}},
        FillCase{"Radial180BottomAnticlockwise", FillMethod::Radial180, 0, false, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial180LeftClockwise", FillMethod::Radial180, 1, true, 0.5f, {0.5f, 0.75f}},
        FillCase{"Radial180TopClockwise", FillMethod::Radial180, 2, true, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial180RightClockwise", FillMethod::Radial180, 3, true, 0.5f, {0.5f, 0.25f}},
        FillCase{"Radial360BottomClockwise", FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}},
        FillCase{"Radial360BottomAnticlockwise", FillMethod::Radial360, 0, false, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial360LeftClockwise", FillMethod::Radial360, 1, true, 0.5f, {0.5f, 0.75f}},
        FillCase{"Radial360TopClockwise", FillMethod::Radial360, 2, true, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial360RightClockwise", FillMethod::Radial360, 3, true, 0.5f, {0.5f, 0.25f}},
        FillCase{"Radial360AnEighthFromTheTop", FillMethod::Radial360, 2, true, 0.125f, {0.5f + kThird / 2, 0.5f + kTwoThirds / 2}},
        FillCase{"Radial360Whole", FillMethod::Radial360, 1, true, 1.0f, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawListTest, AnImageFilledToNothingDrawsNothing) {
  ui::Image* image = MakeImage("Empty", MakeCanvas("Canvas"), 0, 0, 50, 50);
  image->SetType(ui::ImageType::Filled);
  image->SetFillAmount(0.0f);
  // There must be no command at all, not even one with a count of zero.
  EXPECT_TRUE(Build().Commands().empty());
}

TEST_F(UiDrawListTest, CanvasesGoBySortingOrderAndMasksClipTheirSubtreeUpToACanvasThatSortsOnItsOwn) {
  // The front canvas is created first but has the higher order, so going by creation order would
  // put the banner first and fail.
  GameObject* front = MakeCanvas("Front", 1);
  MakeImage("Banner", front, 0, 0, 10, 10)->SetSprite(ui::Sprite{"banner", {10, 10}});
  GameObject* back = MakeCanvas("Back", 0);
  ui::Image* window = MakeImage("Window", back, 0, 0, 100, 100);
  window->GetGameObject().AddComponent<ui::Mask>();
  MakeImage("Row", &window->GetGameObject(), 0, 0, 200, 20);
  // The popup sits inside the masked window, yet sorts on its own. It therefore leaves the mask
  // and is drawn after the whole back canvas, footer included.
  GameObject* popup = MakeCanvas("Popup", 0, &window->GetGameObject());
  MakeImage("Tooltip", popup, 0, 0, 30, 30);
  MakeImage("Footer", back, 0, 0, 100, 10, Color{0, 0, 0, 1});

  std::vector<std::string> steps;
  // Each command becomes a short word list: what it does, the sprite if it has one, and its number
  // of rectangles. The loop is sound because Build returns a reference to a member, not a
  // temporary list.
  for (const UiDrawCommand& command : Build().Commands()) {
    std::string step = command.kind == UiDrawKind::PushMask ? "push" : command.kind == UiDrawKind::PopMask ? "pop" : "draw";
    if (command.texture.kind == UiTextureKind::Sprite) {
      step += ' ';
      step += command.texture.name;
    }
    step += ' ';
    step += std::to_string(command.count / 6);
    steps.push_back(step);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"draw 1", "push 1", "draw 1", "pop 1", "draw 1", "draw 1", "draw banner 1"}))
      << "back: window, its mask around the row, the footer; then the popup (sorting on its own, unclipped, "
         "later in the hierarchy); then the front canvas";
  const auto& commands = list.Commands();
  EXPECT_EQ(commands[1].first, commands[3].first) << "a mask is closed with the triangles that opened it";
}

TEST_F(UiDrawListTest, CanvasGroupsMultiplyTheirAlphasDownTheTreeUnlessOneIgnoresThoseAbove) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* screen = MakeRect("Screen", canvas, 0, 0, 800, 600);
  screen->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  MakeImage("Half", screen, 0, 0, 10, 10, Color{1, 0, 0, 0.8f});
  GameObject* panel = MakeRect("Panel", screen, 0, 0, 800, 600);
  panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  // A second group on the same object, switched off, must neither change the alpha nor hide the
  // enabled group beside it.
  panel->AddComponent<ui::CanvasGroup>()->SetEnabled(false);
  MakeImage("Quarter", panel, 0, 0, 10, 10);
  GameObject* dialog = MakeRect("Dialog", panel, 0, 0, 800, 600);
  auto* own = dialog->AddComponent<ui::CanvasGroup>();
  own->SetAlpha(0.9f);
  // The dialog starts afresh at 0.9; with the two groups above it would come to 0.9 × 0.5 × 0.5 =
  // 0.225.
  own->SetIgnoreParentGroups(true);
  MakeImage("Own", dialog, 0, 0, 10, 10);
  GameObject* hidden = MakeRect("Hidden", canvas, 0, 0, 800, 600);
  hidden->AddComponent<ui::CanvasGroup>()->SetAlpha(0.0f);
  MakeImage("Invisible", hidden, 0, 0, 10, 10);

  const UiDrawList& built = Build();
  std::vector<float> alphas;
  // One alpha is taken per rectangle, from the first of its six vertices, so the result does not
  // depend on how rectangles are gathered into commands.
  for (const UiDrawCommand& command : built.Commands())
    for (uint32_t i = command.first; i < command.first + command.count; i += 6)
      alphas.push_back(built.Vertices()[i].color.a);
  ASSERT_EQ(alphas.size(), 3u) << "a fully faded graphic is left out";
  // The image's own alpha joins the product: 0.8 × 0.5 = 0.4. The next is white under two groups,
  // 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(alphas[0], 0.4f);
  EXPECT_FLOAT_EQ(alphas[1], 0.25f) << "a disabled group counts for nothing";
  EXPECT_FLOAT_EQ(alphas[2], 0.9f);
  EXPECT_FLOAT_EQ(alphas[1], ui::CanvasGroup::InheritedAlpha(*panel->Children()[0]));
}

TEST_F(UiDrawListTest, EffectsGoBeforeTheirGraphicAtTheirOffsetsAndOneRunOfTrianglesHoldsThemAll) {
  GameObject* canvas = MakeCanvas("Canvas");
  ui::Image* badge = MakeImage("Badge", canvas, 100, 100, 40, 20, Color{1, 1, 1, 1});
  auto* outline = badge->GetGameObject().AddComponent<ui::Outline>();
  outline->SetEffectColor(Color{0, 0, 0, 1});
  outline->SetEffectDistance({2, 3});
  auto* shadow = badge->GetGameObject().AddComponent<ui::Shadow>();
  shadow->SetEffectColor(Color{1, 0, 0, 0.5f});
  shadow->SetUseGraphicAlpha(false);
  // The alpha is lowered after the effects are added, so they have to look at the graphic's colour
  // when the list is built.
  badge->SetColor(Color{1, 1, 1, 0.5f});

  const UiDrawList& built = Build();
  ASSERT_EQ(built.Commands().size(), 1u);
  ASSERT_EQ(built.Commands()[0].count, 6u * 6u) << "four outline copies, the shadow, the badge";
  const auto& vertices = built.Vertices();
  std::vector<Vector2> lowerLefts;
  // The first vertex of each rectangle is its lower-left corner, which shows how far each copy is
  // shifted.
  for (size_t copy = 0; copy < 6; ++copy) lowerLefts.push_back(vertices[copy * 6].position);
  // The outline draws four copies at plus and minus (2, 3) from (100, 100), the shadow one at (1,
  // -1), and the badge comes last so that it lies on top.
  EXPECT_EQ(lowerLefts, (std::vector<Vector2>{{102, 103}, {102, 97}, {98, 103}, {98, 97}, {101, 99}, {100, 100}}));
  EXPECT_FLOAT_EQ(vertices[0].color.a, 0.5f) << "the outline takes the graphic's alpha";
  // Multiplied by the graphic's alpha, the shadow would have come out at 0.25.
  EXPECT_FLOAT_EQ(vertices[4 * 6].color.a, 0.5f) << "the shadow keeps its own";
  EXPECT_EQ(vertices[4 * 6].color.r, 1.0f);
  EXPECT_EQ(vertices[5 * 6].color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(UiDrawListTest, TextLinesAreDrawnAtTheSizeTheyCoverOnTheScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<ui::Canvas>()->SetScaleFactor(2.0f);
  ui::Text* text = MakeRect("Label", canvas, 10, 10, 300, 100)->AddComponent<ui::Text>();
  text->SetFontSize(20);
  text->SetText("Penalty\nsaved");

  const UiDrawList& built = Build();
  ASSERT_EQ(built.Commands().size(), 2u) << "one texture per line";
  const ui::TextLayout& layout = text->Layout();
  for (size_t line = 0; line < 2; ++line) {
    const UiDrawCommand& command = built.Commands()[line];
    EXPECT_EQ(command.texture.kind, UiTextureKind::TextLine);
    EXPECT_EQ(command.texture.name, layout.lines[line].text);
    EXPECT_EQ(command.texture.size, 40) << "twice the font size on a canvas scaled by two";
    // The sixth vertex of a rectangle is its top-left corner, which is the corner a line's layout
    // position describes.
    const Vector2 topLeft = built.Vertices()[command.first + 5].position;
    // The layout is in canvas units measured from the label, so the label's position is added
    // first and the sum is then scaled by two. Snapping moves a corner by at most half a pixel,
    // hence the tolerance.
    const Vector2 expected = 2.0f * (Vector2(10, 10) + layout.lines[line].position);
    EXPECT_NEAR(topLeft.x, expected.x, 0.5f);
    EXPECT_NEAR(topLeft.y, expected.y, 0.5f);
    EXPECT_EQ(topLeft, glm::round(topLeft)) << "snapped to whole pixels so the glyphs stay sharp";
  }
}

TEST_F(UiDrawListTest, AGrowingTextKeepsItsCanvasLineSizeAndStretchesIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<ui::Canvas>()->SetScaleFactor(2.0f);
  GameObject* label = MakeRect("Label", canvas, 10, 10, 300, 100);
  ui::Text* text = label->AddComponent<ui::Text>();
  text->SetFontSize(20);
  text->SetText("GOAL!");
  // The first two vertices are the lower-left and lower-right corners. The width is returned as a
  // number, so it survives the next Build.
  auto lineWidth = [](const UiDrawList& built) {
    const uint32_t first = built.Commands()[0].first;
    return built.Vertices()[first + 1].position.x - built.Vertices()[first].position.x;
  };
  const float plainWidth = lineWidth(Build());
  // A scale animation goes through a new scale every frame; each would otherwise be a new picture.
  for (float scale : {0.3f, 0.75f, 1.2f}) {
    SCOPED_TRACE(scale);
    label->GetTransform().SetLocalScale(engine::Vector3(scale));
    const UiDrawList& built = Build();
    ASSERT_EQ(built.Commands().size(), 1u);
    // The texture size comes from the font and the canvas alone, 20 × 2 = 40. The label's own
    // scale stretches the rectangle, so an animation keeps using the same line picture.
    EXPECT_EQ(built.Commands()[0].texture.size, 40);
    EXPECT_NEAR(lineWidth(built), plainWidth * scale, 0.01f * plainWidth);
  }
}

TEST_F(UiDrawListTest, ATaggedRunIsDrawnAtItsSizeStandingOnTheLinesBottom) {
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<ui::Canvas>()->SetScaleFactor(2.0f);
  ui::Text* text = MakeRect("Label", canvas, 10, 10, 600, 200)->AddComponent<ui::Text>();
  text->SetFontSize(20);
  // Size tags are off unless asked for, so this has to be set for the text to be split into two
  // runs.
  text->SetSizeTags(true);
  text->SetText("Buy <size=55>25000</size>");

  const UiDrawList& built = Build();
  ASSERT_EQ(built.Commands().size(), 2u) << "one texture per run";
  EXPECT_EQ(built.Commands()[0].texture.name, "Buy ");
  EXPECT_EQ(built.Commands()[0].texture.size, 40);
  EXPECT_EQ(built.Commands()[1].texture.name, "25000");
  // The tag's size replaces the font size and is scaled by the canvas like it: 55 × 2 = 110.
  EXPECT_EQ(built.Commands()[1].texture.size, 110);
  // Both runs end at the line's bottom; the larger one reaches its top.
  auto bottom = [&built](size_t command) { return built.Vertices()[built.Commands()[command].first].position.y; };
  // Each run may be snapped to whole pixels by itself, up to half a pixel either way, so the two
  // bottoms can differ by one.
  EXPECT_NEAR(bottom(0), bottom(1), 1.0f);
}

}  // namespace
