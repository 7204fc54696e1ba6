/*
 * Draws interface canvases into an image and checks the pixels they leave. Helpers build canvases,
 * rectangles and world labels, a test draws a frame, and Find reduces it to the bounds and number
 * of pixels of one colour. Flat, distinct colours make this work, because a graphic is recognised
 * by its colour alone. Several tests also raycast at the sampled points, so that what the pointer
 * hits agrees with what is seen on top. Coordinates count up from the bottom of the screen, except
 * where the image is indexed directly.
 */
#include "engine/render/GlInterfacePass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::NearPixel;
using testing_support::ScreenPixel;
using testing_support::ToPixel;
namespace ui = engine::ui;

// Must match the skybox colour set in SetUp, since several tests take a pixel that differs from
// this one as drawn.
constexpr Rgba8 kSky{0, 0, 0, 255};

/// Pixel bounds of a region in screen pixels (y up), ends excluded.
struct Region {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  // The right and top ends are outside, so to test a region's last pixel pass right - 1 and top -
  // 1.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= bottom && y < top; }
  friend bool operator==(const Region&, const Region&) = default;
};

// Lets a failed comparison show readable bounds. It prints the horizontal range first, unlike the
// order of the fields: Region{40, 30, 140, 80} becomes [40, 140) x [30, 80).
std::ostream& operator<<(std::ostream& out, const Region& region) {
  return out << '[' << region.left << ", " << region.right << ") x [" << region.bottom << ", " << region.top << ')';
}

class GlInterfacePassRenderTest : public testing_support::EglRenderTest {
 protected:
  void SetUp() override {
    EglRenderTest::SetUp();
    engine::RenderSettings::SetSkyboxColor(Color::Black());
  }

  static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
  }

  /// An object whose rectangle spans (x, y)–(x + width, y + height) of its parent's, in pixels, y up.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, float x, float y, float width,
                              float height) {
    GameObject* object = GameObject::Create(name, parent);
    ui::RectTransform& rect = ui::RectTransform::Of(*object);
    // With both anchors on the parent's bottom left corner the size delta is the size itself, and
    // with the pivot at the rectangle's own bottom left the anchored position is simply the offset
    // between the two corners.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
    return object;
  }

  static ui::Image* MakeImage(const std::string& name, GameObject* parent, float x, float y, float width,
                              float height, Color color) {
    ui::Image* image = MakeRect(name, parent, x, y, width, height)->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
  }

  /// The smallest region holding every pixel that matches, and how many match.
  template <class Match>
  static std::pair<Region, int> Find(const RgbaImage& image, Match match) {
    // The box starts inside out, so the first match replaces all four edges. Matches in columns 40
    // to 139 give left 40 and right 140. With no match it stays inside out and the count is 0, so
    // check the count before using the bounds.
    Region box{kWidth, kHeight, 0, 0};
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (match(ScreenPixel(image, x, y))) {
          ++count;
          box = Region{std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x + 1),
                       std::max(box.top, y + 1)};
        }
    return {box, count};
  }

  /// A main camera at the origin looking along +z.
  static engine::Camera& MakeMainCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    return *object->AddComponent<engine::Camera>();
  }

  /// A world canvas at the position, of scale metres per canvas unit, with an image of the colour over its
  /// width × height units.
  static GameObject* MakeWorldLabel(const std::string& name, engine::Vector3 position, float scale, float width,
                                    float height, Color color) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<ui::Canvas>()->SetRenderMode(ui::Canvas::RenderMode::WorldSpace);
    ui::RectTransform::Of(*object).SetSizeDelta({width, height});
    object->GetTransform().SetPosition(position);
    // The scale turns canvas units into metres: 100 units at 0.02 are 2 m wide.
    object->GetTransform().SetLocalScale(engine::Vector3(scale));
    GameObject* fill = GameObject::Create("Fill", object);
    ui::RectTransform& rect = ui::RectTransform::Of(*fill);
    // Anchors on opposite corners with a zero size delta stretch the fill over the whole canvas,
    // so the size is given once, on the canvas.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    fill->AddComponent<ui::Image>()->SetColor(color);
    // The fill is returned, not the canvas, because it is the object a raycast reports. The canvas
    // is its parent.
    return fill;
  }

  static auto Is(Rgba8 expected) {
    // The colour is captured by value, so the matcher stays valid after this call returns. It
    // accepts a difference of 1 for rounding in blending.
    return [expected](Rgba8 pixel) { return NearPixel(pixel, expected, 1); };
  }
};

TEST_F(GlInterfacePassRenderTest, AnImageFillsExactlyItsRectangleCountedUpFromTheBottomOfTheScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Badge", canvas, 40, 30, 100, 50, Color{1, 0, 0, 1});
  const RgbaImage image = DrawFrame();

  const auto [region, count] = Find(image, Is({255, 0, 0, 255}));
  EXPECT_EQ(region, (Region{40, 30, 140, 80}));
  EXPECT_EQ(count, 100 * 50);
  // The image's own rows count from the top, so screen row 30 is image row 240 - 1 - 30 = 209.
  EXPECT_EQ(image.At(40, kHeight - 1 - 30), (Rgba8{255, 0, 0, 255})) << "the bottom row sits near the image's foot";
  EXPECT_EQ(image.At(40, 30), kSky) << "not 30 rows down from the top";
  EXPECT_NE(ui::GraphicRaycaster::Raycast({90, 55}), nullptr) << "what is drawn there is what the pointer hits";
  // The rectangle ends at y = 80, so this point is 20 pixels above it.
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({90, 100}), nullptr);
}

TEST_F(GlInterfacePassRenderTest, AFilledImageShowsOnlyItsFillAmount) {
  GameObject* canvas = MakeCanvas("Canvas");
  ui::Image* bar = MakeImage("Bar", canvas, 20, 20, 200, 40, Color{0, 1, 0, 1});
  bar->SetType(ui::ImageType::Filled);
  bar->SetFillMethod(ui::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  // A quarter of 200 pixels is 50, which from the left edge at 20 reaches 70. From the right edge
  // at 220 it reaches back to 170.
  EXPECT_EQ(Find(DrawFrame(), Is({0, 255, 0, 255})).first, (Region{20, 20, 70, 60})) << "a quarter, from the left";

  bar->SetFillOrigin(1);
  EXPECT_EQ(Find(DrawFrame(), Is({0, 255, 0, 255})).first, (Region{170, 20, 220, 60})) << "from the right";

  bar->SetFillMethod(ui::FillMethod::Radial360);
  bar->SetFillOrigin(2);
  bar->SetFillAmount(0.5f);
  const auto [region, count] = Find(DrawFrame(), Is({0, 255, 0, 255}));
  EXPECT_EQ(region, (Region{120, 20, 220, 60})) << "half a turn clockwise from the top covers the right half";
  // The cut runs along the vertical centre line at x = 120. The tolerance of 80 pixels equals two
  // columns of the 40-pixel-high bar.
  EXPECT_NEAR(count, 100 * 40, 80);
}

TEST_F(GlInterfacePassRenderTest, ASpriteIsDrawnWithItsGeneratedPictureTintedByTheImageColour) {
  GameObject* canvas = MakeCanvas("Canvas");
  ui::Image* flag = MakeImage("Flag", canvas, 10, 10, 64, 64, Color{1, 1, 1, 1});
  flag->SetSprite(ui::Sprite{"flag", {64, 64}});
  const RgbaImage image = DrawFrame();
  const auto [region, count] = Find(image, [](Rgba8 pixel) { return pixel != kSky; });
  EXPECT_EQ(region, (Region{10, 10, 74, 74}));
  int shades = 0;
  // Takes eight samples at x = 14, 22 and so on to 70 and counts those that differ from the first.
  // The first is compared with itself and adds nothing, and squares alternating at this step would
  // give four.
  for (int x = 10; x < 74; x += 8) shades += ScreenPixel(image, x + 4, 14) != ScreenPixel(image, 14, 14);
  EXPECT_GT(shades, 2) << "the picture's squares alternate along a row";
}

TEST_F(GlInterfacePassRenderTest, TextDrawsInsideItsRectangleWithItsShadowOrOutline) {
  struct Case {
    const char* effect;
    Rgba8 effectPixel;
  };
  // The empty pixel of the first case marks that there is no effect colour to look for.
  for (const Case& c : {Case{"none", {}}, Case{"shadow", {255, 0, 0, 255}}, Case{"outline", {0, 255, 0, 255}}}) {
    SCOPED_TRACE(c.effect);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* label = MakeRect("Label", canvas, 30, 100, 260, 40);
    ui::Text* text = label->AddComponent<ui::Text>();
    text->SetText("Goal! 3-2");
    text->SetFontSize(28);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    if (std::string(c.effect) == "shadow") {
      ui::Shadow* shadow = label->AddComponent<ui::Shadow>();
      shadow->SetEffectColor(Color{1, 0, 0, 1});
      // As y points up, this moves the shadow 3 pixels right and 3 down.
      shadow->SetEffectDistance({3, -3});
    } else if (std::string(c.effect) == "outline") {
      ui::Outline* outline = label->AddComponent<ui::Outline>();
      outline->SetEffectColor(Color{0, 1, 0, 1});
      outline->SetEffectDistance({2, 2});
    }
    const RgbaImage image = DrawFrame();

    const auto [inked, count] = Find(image, [](Rgba8 pixel) { return pixel != kSky; });
    EXPECT_GT(count, 300) << "the glyphs cover a good part of the line";
    // The margin of 3 pixels is the larger of the two effects' offsets, 3 for the shadow and 2 for
    // the outline.
    const Region grown{30 - 3, 100 - 3, 290 + 3, 140 + 3};
    EXPECT_TRUE(grown.Contains(inked.left, inked.bottom) && grown.Contains(inked.right - 1, inked.top - 1))
        << inked << " lies in the rectangle (and the effect's offset)";
    const auto [white, whiteCount] = Find(image, Is({255, 255, 255, 255}));
    EXPECT_GT(whiteCount, 50) << "the text itself, in its white colour, on top";
    if (c.effectPixel != Rgba8{}) {
      EXPECT_GT(Find(image, Is(c.effectPixel)).second, 30);
    }
    engine::Object::Destroy(canvas);
    // The old canvas has to be gone before the next case draws, or its label would be counted
    // along with the new one.
    sim.StepFrames(1);
  }
}

TEST_F(GlInterfacePassRenderTest, ACanvasWithAHigherSortingOrderDrawsOverALowerOneWhateverTheirHierarchyOrder) {
  for (int frontOrder : {5, -5}) {
    SCOPED_TRACE(frontOrder);
    GameObject* first = MakeCanvas("First", frontOrder);
    MakeImage("Blue", first, 50, 50, 100, 100, Color{0, 0, 1, 1});
    GameObject* second = MakeCanvas("Second", 0);
    // Blue spans 50 to 150 and yellow 100 to 200 on both axes, so (125, 125) lies in both, (75,
    // 75) only in blue and (175, 175) only in yellow.
    MakeImage("Yellow", second, 100, 100, 100, 100, Color{1, 1, 0, 1});
    const RgbaImage image = DrawFrame();

    const Rgba8 expected = frontOrder > 0 ? Rgba8{0, 0, 255, 255} : Rgba8{255, 255, 0, 255};
    EXPECT_EQ(ScreenPixel(image, 125, 125), expected) << "where both overlap";
    EXPECT_EQ(ScreenPixel(image, 75, 75), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(image, 175, 175), (Rgba8{255, 255, 0, 255}));
    GameObject* hit = ui::GraphicRaycaster::Raycast({125, 125});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), frontOrder > 0 ? "Blue" : "Yellow") << "the pointer lands on what is drawn on top";
    engine::Object::Destroy(first);
    engine::Object::Destroy(second);
    sim.StepFrames(1);
  }
}

TEST_F(GlInterfacePassRenderTest, ACanvasGroupAtHalfAlphaBlendsItsGraphicsOverWhatLiesBelow) {
  GameObject* canvas = MakeCanvas("Canvas");
  // The backdrop sits beside the group, not in it, and so stays fully opaque as the white the
  // other colours blend with.
  MakeImage("Backdrop", canvas, 0, 0, kWidth, kHeight, Color{1, 1, 1, 1});
  GameObject* panel = MakeRect("Panel", canvas, 0, 0, kWidth, kHeight);
  panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  MakeImage("Red", panel, 100, 100, 50, 50, Color{1, 0, 0, 1});
  GameObject* inner = MakeRect("Inner", panel, 0, 0, kWidth, kHeight);
  inner->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  MakeImage("Blue", inner, 200, 100, 50, 50, Color{0, 0, 1, 1});
  const RgbaImage image = DrawFrame();

  // Half red over white leaves green and blue at 255 * 0.5, about 128.
  EXPECT_PRED3(NearPixel, ScreenPixel(image, 125, 125), (Rgba8{255, 128, 128, 255}), 1)
      << "half red over white; the read-back alpha stays opaque";
  // The alphas give 0.5 * 0.5 = 0.25, so red and green keep three quarters of the white, about
  // 191.
  EXPECT_PRED3(NearPixel, ScreenPixel(image, 225, 125), (Rgba8{191, 191, 255, 255}), 1)
      << "nested groups multiply: a quarter blue";
  EXPECT_EQ(ScreenPixel(image, 10, 10), (Rgba8{255, 255, 255, 255}));
}

TEST_F(GlInterfacePassRenderTest, AMaskClipsWhatLiesBelowItToItsRectangleAndMasksInsideMasksIntersect) {
  GameObject* canvas = MakeCanvas("Canvas");
  ui::Image* window = MakeImage("Window", canvas, 100, 80, 100, 60, Color{0.5f, 0.5f, 0.5f, 1});
  window->GetGameObject().AddComponent<ui::Mask>()->SetShowMaskGraphic(false);
  // Placed relative to the window at (100, 80), this starts at the screen's corner and covers the
  // whole screen, so whatever bounds it shows come from the mask.
  MakeImage("Content", &window->GetGameObject(), -100, -80, kWidth, kHeight, Color{0, 1, 0, 1});
  // On screen this spans 150 to 250 across and 110 to 210 up. The window ends at 200 and 140,
  // which leaves 50 by 30 pixels common to both masks.
  ui::Image* inner = MakeImage("Inner", &window->GetGameObject(), 50, 30, 100, 100, Color{0, 0, 1, 1});
  inner->GetGameObject().AddComponent<ui::Mask>();
  MakeImage("Deep", &inner->GetGameObject(), -200, -200, 400, 400, Color{1, 0, 0, 1});
  GameObject* after = MakeCanvas("After");
  // Lies outside the window, so a clip still in force after the first canvas would hide it.
  MakeImage("Unclipped", after, 0, 0, 20, 20, Color{1, 1, 1, 1});
  const RgbaImage image = DrawFrame();

  const auto [green, greenCount] = Find(image, Is({0, 255, 0, 255}));
  EXPECT_EQ(green, (Region{100, 80, 200, 140})) << "the content only inside the hidden mask's rectangle";
  // The window's 6000 pixels less the 1500 that the inner mask's content covers.
  EXPECT_EQ(greenCount, 100 * 60 - 50 * 30);
  const auto [red, redCount] = Find(image, Is({255, 0, 0, 255}));
  EXPECT_EQ(red, (Region{150, 110, 200, 140})) << "the inner mask's own clip, within the outer one";
  EXPECT_EQ(redCount, 50 * 30);
  EXPECT_EQ(Find(image, Is({0, 0, 255, 255})).second, 0) << "a shown mask graphic is covered by its content";
  EXPECT_EQ(Find(image, Is({128, 128, 128, 255})).second, 0) << "a hidden mask graphic is not drawn";
  EXPECT_EQ(Find(image, Is({255, 255, 255, 255})).second, 400) << "masks end with their subtree";
}

TEST_F(GlInterfacePassRenderTest, TextKeepsDrawingOnceItsPicturesHaveFilledTheAtlasAndALineTooWideForItIsLeftOut) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Marker", canvas, 300, 220, 10, 10, Color{1, 0, 0, 1});
  ui::Text* text = MakeRect("Ticker", canvas, 10, 10, 300, 200)->AddComponent<ui::Text>();
  // Without overflow the 300-pixel rectangle would limit the line, and it could not grow wider
  // than the atlas.
  text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  text->SetFontSize(120);
  // Each line is some 1,500 pixels wide and 140 tall, so a 2048-pixel atlas holds about fourteen.
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    // A different text each round needs a new picture, so thirty rounds ask for about twice what
    // the atlas can hold at once.
    text->SetText("Round " + std::to_string(round) + " of the final");
    const RgbaImage image = DrawFrame();
    EXPECT_GT(Find(image, [](Rgba8 pixel) { return pixel == Rgba8{255, 255, 255, 255}; }).second, 1000);
  }

  // Recording starts only after the rounds above, so the count below concerns the line that is too
  // wide and nothing earlier.
  testing_support::LogRecorder log;
  text->SetText("A line of text far too wide for any atlas to hold it");
  const RgbaImage image = DrawFrame();
  EXPECT_EQ(Find(image, Is({255, 255, 255, 255})).second, 0);
  EXPECT_EQ(Find(image, Is({255, 0, 0, 255})).second, 100) << "the rest of the interface is still drawn";
  // The same line is drawn a second time to show that a repeated failure adds no further entry.
  DrawFrame();
  EXPECT_EQ(log.Count(engine::LogType::Error, "atlas"), 1) << "said once";
}

TEST_F(GlInterfacePassRenderTest, AWorldCanvasIsDrawnAndHitWhereTheCameraSeesItsPositionAtItsDistancesSize) {
  engine::Camera& camera = MakeMainCamera();
  const engine::Vector3 anchor{1.0f, 0.5f, 10.0f};
  GameObject* fill = MakeWorldLabel("Label", anchor, 0.02f, 100, 60, Color{1, 0, 0, 1});
  const engine::Vector3 seen = camera.WorldToScreenPoint(anchor);
  // At 10 m a 60° view 240 pixels high shows about 20.8 pixels per metre.
  const float pixelsPerMetre = kHeight / (2.0f * 10.0f * std::tan(30.0f * 0.017453292f));

  const auto [region, count] = Find(DrawFrame(), Is({255, 0, 0, 255}));
  ASSERT_GT(count, 0);
  // The middle of the drawn bounds must be the projected anchor, as the canvas is centred on its
  // position.
  EXPECT_NEAR(0.5f * static_cast<float>(region.left + region.right), seen.x, 1.0f);
  EXPECT_NEAR(0.5f * static_cast<float>(region.bottom + region.top), seen.y, 1.0f);
  // The label is 2 m by 1.2 m, so at 20.8 pixels per metre it covers about 42 by 25 pixels.
  EXPECT_NEAR(static_cast<float>(region.right - region.left), 100 * 0.02f * pixelsPerMetre, 1.5f);
  EXPECT_NEAR(static_cast<float>(region.top - region.bottom), 60 * 0.02f * pixelsPerMetre, 1.5f);
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({seen.x, seen.y}), fill) << "the hit test agrees with the drawing";
  // Half the label's width is about 21 pixels, so 40 to the right is clear of it.
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({seen.x + 40.0f, seen.y}), nullptr);
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({kWidth / 2.0f, kHeight / 2.0f}), nullptr) << "not at the screen's middle";

  // Only the sign of z changes, which puts the label as far behind the camera as it was in front.
  fill->Parent()->GetTransform().SetPosition({1.0f, 0.5f, -10.0f});
  EXPECT_EQ(Find(DrawFrame(), Is({255, 0, 0, 255})).second, 0) << "behind the camera it is not drawn";
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({seen.x, seen.y}), nullptr) << "nor hit";
}

TEST_F(GlInterfacePassRenderTest, ScreenCanvasesLieOverWorldCanvasesAndNearerWorldCanvasesOverFartherOnes) {
  MakeMainCamera();
  GameObject* screen = MakeCanvas("Screen");
  GameObject* blue = &MakeImage("Blue", screen, 0, 0, kWidth / 2.0f, kHeight, Color{0, 0, 1, 1})->GetGameObject();
  // Both labels cover the middle of the screen, the far one more widely; the near one comes first in the hierarchy.
  GameObject* near = MakeWorldLabel("Near", {0.0f, 0.0f, 5.0f}, 0.01f, 200, 200, Color{0, 1, 0, 1});
  // The near label is 2 m wide at 5 m and reaches about 42 pixels either side of the middle. This
  // one is 12 m wide at 20 m and reaches about 62, so 55 pixels out only this one is there.
  GameObject* far = MakeWorldLabel("Far", {0.0f, 0.0f, 20.0f}, 0.06f, 200, 200, Color{1, 0, 0, 1});

  const RgbaImage image = DrawFrame();
  const int middle = kWidth / 2;
  // The screen canvas covers the left half only. Four pixels left of the middle all three graphics
  // overlap, and four pixels right only the two labels do.
  EXPECT_EQ(ScreenPixel(image, middle - 4, kHeight / 2), (Rgba8{0, 0, 255, 255})) << "the screen canvas on top";
  EXPECT_EQ(ScreenPixel(image, middle + 4, kHeight / 2), (Rgba8{0, 255, 0, 255})) << "the near label over the far one";
  EXPECT_EQ(ScreenPixel(image, middle + 55, kHeight / 2), (Rgba8{255, 0, 0, 255})) << "the far one round it";
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({middle - 4.0f, kHeight / 2.0f}), blue);
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({middle + 4.0f, kHeight / 2.0f}), near);
  EXPECT_EQ(ui::GraphicRaycaster::Raycast({middle + 55.0f, kHeight / 2.0f}), far);
}

}  // namespace
