/*
 * Real frames are drawn and single pixels compared, to show that a render texture reaches the
 * screen the right way up. The texture is filled either by an upload or by a camera that targets
 * it, and a raw image on a canvas then shows it over a fixed square of the screen. Picture rows
 * count from the top while screen and uv coordinates count from the bottom, so the checks use
 * different colours or contents above and below. The sky is black, which makes black the sign that
 * nothing was drawn.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EglRenderTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderTexture;
using engine::Rgba8;
using engine::RgbaImage;
using testing_support::NearPixel;
using testing_support::SameHue;
using testing_support::ScreenPixel;
namespace ui = engine::ui;

constexpr Rgba8 kSky{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

class RenderTextureRenderTest : public testing_support::EglRenderTest {
 protected:
  void SetUp() override {
    EglRenderTest::SetUp();
    engine::RenderSettings::SetSkyboxColor(Color::Black());
  }

  /// A raw image of the texture over (40, 40)–(140, 140) of the screen, y up.
  static ui::RawImage& ShowOnCanvas(RenderTexture& texture) {
    // Anchors and pivot all sit at the lower left, so the anchored position is the picture's
    // lower-left corner and the size delta its full size.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    GameObject* object = GameObject::Create("Picture", canvas);
    ui::RectTransform& rect = ui::RectTransform::Of(*object);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({100.0f, 100.0f});
    rect.SetAnchoredPosition({40.0f, 40.0f});
    ui::RawImage* raw = object->AddComponent<ui::RawImage>();
    raw->SetTexture(&texture);
    return *raw;
  }

  /// Writes a 2 × 2 picture, rows from the top.
  static void Upload(RenderTexture& texture, Rgba8 topLeft, Rgba8 topRight, Rgba8 bottomLeft, Rgba8 bottomRight) {
    RgbaImage pixels = RgbaImage::Filled(2, 2, kSky);
    pixels.Set(0, 0, topLeft);
    pixels.Set(1, 0, topRight);
    pixels.Set(0, 1, bottomLeft);
    pixels.Set(1, 1, bottomRight);
    // The stride is 8 bytes: two pixels of four bytes, with no padding between rows.
    texture.Upload(pixels.pixels.data(), 8);
  }

  /// The centres of the picture's quarters on the screen.
  struct Quarters {
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
  };
  static Quarters Read(const RgbaImage& frame) {
    // The picture spans 40 to 140 on both axes, so its quarters are centred at 65 and 115. With y
    // up, the top row is read at 115.
    return Quarters{ScreenPixel(frame, 65, 115), ScreenPixel(frame, 115, 115), ScreenPixel(frame, 65, 65),
                    ScreenPixel(frame, 115, 65)};
  }
};

TEST_F(RenderTextureRenderTest, ARawImageShowsTheUploadedPixelsTheRightWayUpAndEachNewUploadInTheNextFrame) {
  RenderTexture texture(2, 2);
  ui::RawImage& raw = ShowOnCanvas(texture);
  Upload(texture, kRed, kGreen, kBlue, kWhite);
  RgbaImage frame = DrawFrame();
  // The quarters' centres lie a little off the texels' centres, so filtering mixes in a few percent.
  Quarters seen = Read(frame);
  EXPECT_PRED3(NearPixel, seen.topLeft, kRed, 8);
  EXPECT_PRED3(NearPixel, seen.topRight, kGreen, 8);
  EXPECT_PRED3(NearPixel, seen.bottomLeft, kBlue, 8);
  EXPECT_PRED3(NearPixel, seen.bottomRight, kWhite, 8);
  EXPECT_EQ(ScreenPixel(frame, 35, 90), kSky) << "nothing outside its rectangle";
  testing_support::KeepPictureOnFailure(frame, "uploaded");

  // The texture is the same object with new contents, and the raw image is not told. Opposite
  // corners swap colours, so a stale picture cannot pass.
  Upload(texture, kWhite, kBlue, kGreen, kRed);
  seen = Read(DrawFrame());
  EXPECT_PRED3(NearPixel, seen.topLeft, kWhite, 8);
  EXPECT_PRED3(NearPixel, seen.bottomRight, kRed, 8);

  // Half a texel in from the picture's corner shows the texel at the uv rectangle's far corner alone.
  raw.SetUvRect(ui::Rect{0.5f, 0.5f, 0.5f, 0.5f});
  // Pixel 138 lies 98 hundredths along the picture, which gives u = 0.5 + 0.5 × 0.98 = 0.99. That
  // is beyond the last texel's centre at 0.75, so the neighbour is not mixed in and the tolerance
  // can be tight.
  frame = DrawFrame();
  EXPECT_PRED3(NearPixel, ScreenPixel(frame, 138, 138), kBlue, 2)
      << "the uv rectangle counts from the bottom left: its top right is the picture's top-right pixel";
  raw.SetUvRect(ui::Rect{0.0f, 0.0f, 0.5f, 0.5f});
  EXPECT_PRED3(NearPixel, ScreenPixel(DrawFrame(), 42, 42), kGreen, 2) << "and (0, 0) is the bottom-left pixel";
  raw.SetUvRect(ui::Rect{0.5f, 0.5f, 0.5f, 0.5f});
  // The tint multiplies the texel channel by channel: (0, 0, 1) times (1, 0, 0) leaves nothing.
  raw.SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_PRED3(NearPixel, ScreenPixel(DrawFrame(), 138, 138), kSky, 2) << "tinted red, blue shows as black";
}

TEST_F(RenderTextureRenderTest, ARawImageOfADestroyedTextureDrawsNothing) {
  auto texture = std::make_unique<RenderTexture>(2, 2);
  ShowOnCanvas(*texture);
  Upload(*texture, kRed, kRed, kRed, kRed);
  EXPECT_PRED3(NearPixel, Read(DrawFrame()).topLeft, kRed, 8);
  // The raw image still refers to the texture here, so drawing has to cope with a holder that
  // outlives it.
  texture.reset();
  EXPECT_EQ(Read(DrawFrame()).topLeft, kSky);
}

TEST_F(RenderTextureRenderTest, ACameraDrawsOnlyItsLayersIntoItsTextureTheRightWayUpAndNotOnTheScreen) {
  constexpr int kModelLayer = 8;
  RenderTexture texture(64, 64);
  ShowOnCanvas(texture);

  GameObject* eye = GameObject::Create("Model camera");
  // Frames go through the main camera, so the tag makes this the one that would fill the screen if
  // its target were ignored.
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetTargetTexture(&texture);
  // The mask has one bit per layer. Bit 8 alone lets the model through and leaves out the scenery
  // on layer 0.
  camera->SetCullingMask(1u << kModelLayer);
  const auto cube = [](const std::string& name, engine::Vector3 position, Color paint, int layer) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cube,
                                               std::make_shared<engine::Material>(engine::Material{name, paint, ""}));
  };
  // The model sits in the upper half of the view; a box on another layer fills the lower half.
  cube("Model", {0.0f, 1.2f, 5.0f}, Color{1.0f, 0.1f, 0.1f, 1.0f}, kModelLayer);
  cube("Scenery", {0.0f, -1.2f, 5.0f}, Color{0.1f, 0.1f, 1.0f, 1.0f}, 0);

  const RgbaImage frame = DrawFrame();
  testing_support::KeepPictureOnFailure(frame, "camera");
  // The picture's middle is at y = 90, so 110 is in its upper half. Were the texture shown upside
  // down, the model would appear below the middle and this pixel would be clear.
  EXPECT_PRED3(SameHue, ScreenPixel(frame, 90, 110), (Color{1.0f, 0.1f, 0.1f, 1.0f}), 10.0f)
      << "the model in the upper half of the picture";
  EXPECT_EQ(ScreenPixel(frame, 90, 65), kSky) << "the other layer is left out, and the texture is clear around it";
  EXPECT_EQ(ScreenPixel(frame, 250, 120), kSky) << "a camera with a texture does not draw on the screen";
  EXPECT_PRED3(NearPixel, ScreenPixel(frame, 90, 138), kSky, 0) << "clear above the model";
}

}  // namespace
