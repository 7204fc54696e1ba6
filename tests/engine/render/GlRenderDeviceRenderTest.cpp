/*
 * Renders small scenes through the GL device and compares chosen pixels with colours worked out by
 * hand. The tests place a camera and objects, set white ambient light where a paint's bare colour
 * is wanted, and then call DrawFrame for the image. Objects stay in the scene between frames, so a
 * second DrawFrame in the same test shows the earlier ones as well. The window test takes another
 * route: it opens its own device, calls Render and then reads the pixels back itself.
 */
#include "engine/render/GlRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::Rgba8;
using engine::RgbaImage;
using engine::Vector3;

using testing_support::NearPixel;
using testing_support::ScreenPixel;
using testing_support::ToPixel;

// Scaled to bytes this is 25.5, 51 and 76.5. Two channels fall halfway between bytes and may round
// either way, which is why the sky checks allow a difference of 1.
constexpr Color kSky{0.1f, 0.2f, 0.3f, 1.0f};

class GlRenderDeviceRenderTest : public testing_support::EglRenderTest {
 protected:
  // The base set-up has to run first; the sky colour is then laid over whatever state it leaves.
  void SetUp() override {
    EglRenderTest::SetUp();
    engine::RenderSettings::SetSkyboxColor(kSky);
  }

  /// The main camera at the origin, looking along +z.
  engine::Camera* MakeCamera() {
    // The transform is left at its default, and the tests rely on that: an object at x = y = 0
    // with a positive z lands on the centre pixel.
    GameObject* object = GameObject::Create("Camera");
    object->SetTag("MainCamera");
    return object->AddComponent<engine::Camera>();
  }

  /// A primitive of the colour at the position, facing the camera.
  GameObject* MakeMesh(PrimitiveMesh mesh, Color color, const Vector3& position) {
    // Each call makes a fresh material, so painting one mesh cannot change the colour of another.
    GameObject* object = GameObject::Create("Mesh");
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>(Material{"Paint", color, ""}));
    return object;
  }

  Rgba8 Centre(const RgbaImage& image) { return ScreenPixel(image, kWidth / 2, kHeight / 2); }
};

TEST_F(GlRenderDeviceRenderTest, ABoxInFrontOfTheCameraShowsItsColourOverTheSky) {
  engine::RenderSettings::SetAmbientLight(Color::White());
  engine::Camera* camera = MakeCamera();
  const Color paint{0.2f, 0.6f, 0.9f, 1.0f};
  MakeMesh(PrimitiveMesh::Cube, paint, {0.0f, 0.0f, 5.0f});

  const RgbaImage image = DrawFrame();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // With no light in the scene the shade is paint × 1.0, so 0.2, 0.6 and 0.9 become about 51, 153
  // and 230.
  EXPECT_PRED3(NearPixel, Centre(image), ToPixel(paint), 2) << "unlit but for white ambient light, the box is its colour";
  // Only the first pair spells out its type; the list's element type is deduced from it and the
  // braced ones convert to it.
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_PRED3(NearPixel, ScreenPixel(image, x, y), ToPixel(kSky), 1) << "corner " << x << ", " << y;
  EXPECT_EQ(device->LastCamera(), camera);
  EXPECT_EQ(device->FrameCount(), 1);
}

TEST_F(GlRenderDeviceRenderTest, BackFacesAreCulledAndTheNearerSurfaceHidesTheFarther) {
  engine::RenderSettings::SetAmbientLight(Color::White());
  MakeCamera();
  MakeMesh(PrimitiveMesh::Sphere, Color{1, 0, 0, 1}, {0.0f, 0.0f, 6.0f});
  MakeMesh(PrimitiveMesh::Cube, Color{0, 1, 0, 1}, {0.0f, 0.0f, 4.0f});
  EXPECT_PRED3(NearPixel, Centre(DrawFrame()), (Rgba8{0, 255, 0, 255}), 1) << "the nearer box, though drawn second";

  // Scaled to 3, the box's walls stand 1.5 from the camera, nearer than the green box's front at
  // 3.5. If its inner sides were drawn, the centre would turn blue.
  GameObject* inside = MakeMesh(PrimitiveMesh::Cube, Color{0, 0, 1, 1}, {0.0f, 0.0f, 0.0f});
  inside->GetTransform().SetLocalScale(Vector3(3.0f));
  EXPECT_PRED3(NearPixel, Centre(DrawFrame()), (Rgba8{0, 255, 0, 255}), 1)
      << "a box around the camera shows only its back faces, which are not drawn";
}

// The visible face has normal (0, 0, -1), so its Lambert term is the z of shining, clamped at
// zero. For SixtyDegreesOff that is 0.5: 0.5 × (0.2 + 0.5) = 0.35, or 89 of 255. At z = 0 or below
// only 0.5 × 0.2 = 0.1 is left, which gives 26.
struct LightCase {
  const char* name;
  Vector3 shining;  // the light's forward
  uint8_t grey;     // 0.5 grey × (0.2 ambient + Lambert)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const LightCase& light, std::ostream* out) { *out << light.name; }

class LightingRenderTest : public GlRenderDeviceRenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightingRenderTest, AFaceIsLitByHowSquarelyTheLightMeetsItAndOnlyAmbientLightReachesItFromBehind) {
  const LightCase& light = GetParam();
  engine::RenderSettings::SetAmbientLight(Color{0.2f, 0.2f, 0.2f, 1.0f});
  MakeCamera();
  MakeMesh(PrimitiveMesh::Cube, Color{0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 5.0f});
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform().SetRotation(engine::Transform::LookRotation(light.shining));
  sun->AddComponent<engine::Light>();

  const Rgba8 centre = Centre(DrawFrame());
  EXPECT_PRED3(NearPixel, centre, (Rgba8{light.grey, light.grey, light.grey, 255}), 2);
}

// The generator turns each name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Directions, LightingRenderTest,
                         ::testing::Values(LightCase{"FromBehindTheCamera", {0, 0, 1}, 153},
                                           LightCase{"SixtyDegreesOff", {0, -0.8660254f, 0.5f}, 89},
                                           LightCase{"Grazing", {1, 0, 0}, 26},
                                           LightCase{"FromBehindTheBox", {0, 0, -1}, 26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRenderDeviceRenderTest, ASeeThroughMaterialBlendsWithWhatLiesBehindIt) {
  engine::RenderSettings::SetAmbientLight(Color::White());
  MakeCamera();
  // The see-through quad is created before the box behind it, so blending comes out right only if
  // the device does not simply draw in creation order.
  MakeMesh(PrimitiveMesh::Quad, Color{1, 0, 0, 0.5f}, {0.0f, 0.0f, 3.0f});
  MakeMesh(PrimitiveMesh::Cube, Color{0, 0, 1, 1}, {0.0f, 0.0f, 6.0f});
  const RgbaImage image = DrawFrame();
  EXPECT_PRED3(NearPixel, Centre(image), (Rgba8{128, 0, 128, 255}), 2) << "half red over the blue box behind it";
  // This pixel must lie on the quad but beside the box. The quad's edge is at slope 0.5 / 3 ≈ 0.17
  // from the view axis, the box's front edge at 0.5 / 5.5 ≈ 0.09, and 25 pixels falls between
  // them. Red is then 0.5 × 1 + 0.5 × 0.1 = 0.55, or 140; green and blue are half the sky's.
  const Rgba8 skyThroughGlass = ScreenPixel(image, kWidth / 2 + 25, kHeight / 2);
  EXPECT_PRED3(NearPixel, skyThroughGlass, (Rgba8{140, 26, 38, 255}), 2) << "half red over the sky, alpha kept opaque";
}

TEST_F(GlRenderDeviceRenderTest, ParticlesAndTrailsDrawFacingTheCamera) {
  MakeCamera();
  GameObject* spray = GameObject::Create("Spray");
  spray->GetTransform().SetPosition({-1.5f, 0.0f, 6.0f});
  // With a start speed of zero the particles stay where they were emitted, so projecting the
  // emitter's position later finds them on screen.
  spray->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{
      .burstCount = 5, .startSpeed = 0.0f, .startSize = 1.0f, .startColor = Color{1, 1, 0, 1}});

  GameObject* ball = GameObject::Create("Ball");
  ball->GetTransform().SetPosition({0.5f, -1.0f, 6.0f});
  auto* trail = ball->AddComponent<engine::TrailRenderer>();
  trail->GetMaterial().color = Color{0, 1, 1, 1};
  trail->SetStartWidth(0.5f);
  // The trail needs a frame after each move to pick up the new position. Ten moves of 0.2 carry
  // the ball from y = -1 to y = 1 and leave an upright ribbon.
  for (int frame = 0; frame < 10; ++frame) {
    ball->GetTransform().Translate({0.0f, 0.2f, 0.0f});
    sim.StepFrames(1);
  }

  const RgbaImage image = DrawFrame();
  const Vector3 sprayOnScreen = engine::Camera::Main()->WorldToScreenPoint(spray->GetTransform().Position());
  const Rgba8 particle = ScreenPixel(image, static_cast<int>(sprayOnScreen.x), static_cast<int>(sprayOnScreen.y));
  EXPECT_GT(particle.r, 200) << "the disc's bright middle is yellow";
  EXPECT_GT(particle.g, 200);
  EXPECT_LT(particle.b, 120);
  // The last but one point is sampled because the newest point is the ribbon's very end, where the
  // pixel could fall just outside it.
  const Vector3 newest = engine::Camera::Main()->WorldToScreenPoint(trail->GetPosition(trail->PositionCount() - 2));
  const Rgba8 ribbon = ScreenPixel(image, static_cast<int>(newest.x), static_cast<int>(newest.y));
  EXPECT_LT(ribbon.r, 60) << "near its newest end the ribbon is nearly opaque cyan";
  EXPECT_GT(ribbon.g, 200);
  EXPECT_GT(ribbon.b, 200);
}

TEST_F(GlRenderDeviceRenderTest, AScreenshotIsWrittenAsAPngAndResizingChangesWhatIsReadBack) {
  MakeCamera();
  MakeMesh(PrimitiveMesh::Capsule, Color{1, 0.5f, 0, 1}, {0.0f, 0.0f, 5.0f});
  testing_support::TempFolder folder;
  EXPECT_TRUE(DrawFrame().SavePng(folder.Path() / "frame.png"));
  EXPECT_GT(std::filesystem::file_size(folder.Path() / "frame.png"), 100u);

  device->Resize(200, 100);
  EXPECT_EQ(engine::Screen::Width(), 200);
  const RgbaImage resized = DrawFrame();
  EXPECT_EQ(resized.width, 200);
  EXPECT_EQ(resized.height, 100);
  EXPECT_PRED3(NearPixel, ScreenPixel(resized, 0, 0), ToPixel(kSky), 1);
  // No ambient light or lamp is set here, so the capsule's exact shade is not predicted; it only
  // has to differ from the sky.
  EXPECT_NE(ScreenPixel(resized, 100, 50), ToPixel(kSky)) << "the capsule still sits in the middle";
}

// Holds only the simulated engine, without the EGL device, because the test opens a device of its
// own. That device is a local of the test body and so is destroyed before the engine.
class GlRenderDeviceWindowRenderTest : public ::testing::Test {
 protected:
  testing_support::SimulatedEngine sim;
};

TEST_F(GlRenderDeviceWindowRenderTest, AWindowOnTheOffscreenDriverDrawsTheSameWay) {
  // SDL picks its video driver when video starts up, so the variable must be set before the window
  // is opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<engine::GlRenderDevice> window =
      engine::GlRenderDevice::OpenWindow(engine::WindowDesc{.title = "Test", .width = 160, .height = 120});
  if (window == nullptr) GTEST_SKIP() << "SDL's offscreen video driver cannot make a GL 3.3 core window here";
  engine::RenderSettings::SetSkyboxColor(kSky);
  engine::RenderSettings::SetAmbientLight(Color::White());
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  GameObject* box = GameObject::Create("Box");
  box->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  box->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, std::make_shared<Material>(Material{"", {1, 0, 1, 1}, ""}));

  window->Render();
  const RgbaImage image = window->ReadPixels();
  ASSERT_EQ(image.width, 160);
  // Channels of 0 and 1 map to bytes without rounding, so this comparison can be exact.
  EXPECT_EQ(image.At(80, 60), (Rgba8{255, 0, 255, 255}));
  EXPECT_PRED3(NearPixel, image.At(0, 0), (Rgba8{26, 51, 77, 255}), 1);
}

}  // namespace
