/*
 * Checks how the scene pass shades and textures surfaces, by drawing one or two meshes and
 * sampling pixels at computed offsets from the centre. The fixture puts the main camera in place
 * before each test, so a test adds only meshes, light and materials. The offsets rest on one
 * scale: at a distance of 4 m, 1 m covers about 52 pixels. Some tests change the light or the
 * material after a first frame and draw again, so that the two images differ in that one setting.
 */
#include "engine/render/GlScenePass.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GeneratedTexture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EglRenderTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveMesh;
using engine::Rgba8;
using engine::RgbaImage;
using engine::Vector3;

using testing_support::NearPixel;
using testing_support::ScreenPixel;
using testing_support::ToPixel;

class GlScenePassRenderTest : public testing_support::EglRenderTest {
 protected:
  void SetUp() override {
    EglRenderTest::SetUp();
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
  }

  /// A mesh at the position, scaled to size, facing the camera, drawn in its own material.
  Material& MakeMesh(PrimitiveMesh mesh, const Vector3& position, const Vector3& size, Material material) {
    GameObject* object = GameObject::Create("Mesh");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(size);
    // The renderer shares this material rather than owning a private one, so a test can alter it
    // through the returned reference and see the change in the next frame. The reference is good
    // only as long as the mesh's renderer keeps the material alive.
    auto shared = std::make_shared<Material>(std::move(material));
    object->AddComponent<engine::MeshRenderer>(mesh, shared);
    return *shared;
  }

  /// A sun of the intensity shining along the direction.
  void MakeSun(const Vector3& shining, float intensity) {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetRotation(engine::Transform::LookRotation(shining));
    sun->AddComponent<engine::Light>(engine::LightDesc{.intensity = intensity});
  }

  Rgba8 Centre(const RgbaImage& image) const { return ScreenPixel(image, kWidth / 2, kHeight / 2); }
};

struct PaintCase {
  const char* name;
  Color paint;
};

void PrintTo(const PaintCase& paint, std::ostream* out) { *out << paint.name; }

class SunlitPaintRenderTest : public GlScenePassRenderTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(SunlitPaintRenderTest, UnderTheDefaultAmbientASunOfSunIntensityShowsAFaceTurnedToItAtItsAuthoredColour) {
  const Color paint = GetParam().paint;
  MakeMesh(PrimitiveMesh::Cube, {0.0f, 0.0f, 5.0f}, Vector3(1.0f), Material{"Paint", paint, ""});
  // The face meets the sun squarely, so its shade is paint × (ambient + sun intensity). Getting
  // the paint back means the two must add up to 1 in every channel; changing either default alone
  // breaks this test.
  MakeSun({0.0f, 0.0f, 1.0f}, engine::RenderSettings::kSunIntensity);
  const Rgba8 lit = Centre(DrawFrame());
  EXPECT_PRED3(NearPixel, lit, ToPixel(paint), 2) << "the face turned square to the sun";

  // The sun is the only light, so Main() returns it. Turned round, its Lambert term is negative
  // and clamps to zero.
  engine::Light::Main()->GetTransform().SetRotation(engine::Transform::LookRotation({0.0f, 0.0f, -1.0f}));
  const Rgba8 unlit = Centre(DrawFrame());
  const Color ambient = engine::RenderSettings::AmbientLight();
  EXPECT_PRED3(NearPixel, unlit, ToPixel(Color{paint.r * ambient.r, paint.g * ambient.g, paint.b * ambient.b, 1}), 2)
      << "the same face with the sun behind the box gets the ambient light only";
  EXPECT_LT(unlit.r + unlit.g + unlit.b, lit.r + lit.g + lit.b);
  // Guards the ambient default from below. For the white paint the lit sum is 765, so the shadowed
  // face must total more than 255, an ambient level of over a third.
  EXPECT_GT(unlit.r + unlit.g + unlit.b, (lit.r + lit.g + lit.b) / 3) << "a face in shadow still shows its colour";
}

INSTANTIATE_TEST_SUITE_P(Paints, SunlitPaintRenderTest,
                         ::testing::Values(PaintCase{"Grass", {0.2f, 0.6f, 0.25f, 1.0f}},
                                           PaintCase{"Jersey", {0.12f, 0.3f, 0.85f, 1.0f}},
                                           PaintCase{"KeeperKit", {0.95f, 0.8f, 0.1f, 1.0f}},
                                           PaintCase{"White", {1.0f, 1.0f, 1.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScenePassRenderTest, TheMaterialsTilingRepeatsItsTextureAcrossTheFace) {
  engine::RenderSettings::SetAmbientLight(Color::White());
  const Color grass{0.2f, 0.6f, 0.25f, 1.0f};
  // A 4 m square at 4 m: it spans about 104 pixels either side of the middle.
  Material& stripes = MakeMesh(PrimitiveMesh::Quad, {0.0f, 0.0f, 4.0f}, {4.0f, 4.0f, 1.0f},
                               Material{"Grass", grass, std::string(engine::GeneratedTexture::kMownStripesTexture)});
  // Samples the middle of each quarter of the face. The face is about 208 pixels wide, so a
  // quarter is 52, and the samples sit at -78, -26, 26 and 78 from the centre.
  auto quarters = [&](const RgbaImage& image) {
    std::vector<Rgba8> samples;
    for (int quarter = 0; quarter < 4; ++quarter)
      samples.push_back(ScreenPixel(image, kWidth / 2 - 78 + 52 * quarter, kHeight / 2));
    return samples;
  };
  const Rgba8 light = ToPixel(grass);
  // The dark stripe scales the paint by 212 / 255, so green drops from 153 to about 127, well
  // beyond the tolerance of 2.
  const Rgba8 dark = ToPixel(Color{grass.r * 212 / 255, grass.g * 212 / 255, grass.b * 212 / 255, 1.0f});

  const std::vector<Rgba8> once = quarters(DrawFrame());
  EXPECT_PRED3(NearPixel, once[0], light, 2);
  EXPECT_PRED3(NearPixel, once[1], light, 2) << "untiled, the left half of the face is the first stripe";
  EXPECT_PRED3(NearPixel, once[2], dark, 2);
  EXPECT_PRED3(NearPixel, once[3], dark, 2);

  // Two repeats of a light and a dark stripe make four stripes, one to each sampled quarter. Even
  // quarters are then light and odd ones dark.
  stripes.textureTiling = {2.0f, 1.0f};
  const std::vector<Rgba8> twice = quarters(DrawFrame());
  for (int quarter = 0; quarter < 4; ++quarter)
    EXPECT_PRED3(NearPixel, twice[static_cast<size_t>(quarter)], quarter % 2 == 0 ? light : dark, 2)
        << "tiled twice across, the stripes alternate every quarter; quarter " << quarter;
}

TEST_F(GlScenePassRenderTest, ATiledNetShowsWhiteStringsAndWhatLiesBehindThroughItsCells) {
  engine::RenderSettings::SetAmbientLight(Color::White());
  // The box's front face is at 8 m and reaches 4 m to each side, the same slope of 0.5 as the
  // net's edge, so it lies behind the whole net.
  MakeMesh(PrimitiveMesh::Cube, {0.0f, 0.0f, 12.0f}, Vector3(8.0f), Material{"Box", {0.0f, 0.0f, 1.0f, 1.0f}, ""});
  // Two cells across a 4 m net at 4 m: strings run along the net's left and bottom edges and through its middle.
  Material net{"Net", Color::White(), std::string(engine::GeneratedTexture::kNetTexture)};
  net.textureTiling = {2.0f, 2.0f};
  MakeMesh(PrimitiveMesh::Quad, {0.0f, 0.0f, 4.0f}, {4.0f, 4.0f, 1.0f}, net);

  const RgbaImage image = DrawFrame();
  // A cell is about 104 pixels wide, and the second one starts at the centre with its string.
  // Three pixels to the right is on that string, and 26 up keeps clear of the horizontal one.
  // Moving 26 both ways lands inside the open cell.
  const Rgba8 string = ScreenPixel(image, kWidth / 2 + 3, kHeight / 2 + 26);
  const Rgba8 cell = ScreenPixel(image, kWidth / 2 + 26, kHeight / 2 + 26);
  EXPECT_GT(string.r, 200) << "on the middle string the net is nearly white";
  EXPECT_GT(string.g, 200);
  EXPECT_LT(cell.r, 40) << "in a cell the blue box shows through";
  EXPECT_GT(cell.b, 230);
}

}  // namespace
