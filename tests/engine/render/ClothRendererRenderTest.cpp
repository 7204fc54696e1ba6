/*
 * Draws a cloth's strings in front of a wall and reads single pixels to see where string, cell and
 * background appear. The fixture builds the camera, the wall and the net, and the test then
 * samples the frame at offsets counted in metres from the screen's centre. A second frame, with
 * the net switched off, shows the wall where a string had been.
 */
#include "engine/render/ClothRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EglRenderTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rgba8;
using engine::Vector3;
using testing_support::ScreenPixel;

// A camera at the origin looking along +z at a 4 m square cloth 4 m away, strung every metre in red, in front of a
// blue wall: a metre there is about 52 pixels.
class ClothRendererRenderTest : public testing_support::EglRenderTest {
 protected:
  // A 60° view 240 pixels high spans 2 * 4 * tan 30°, about 4.62 m, at the cloth's distance of 4
  // m, and 240 / 4.62 is about 52.
  static constexpr int kPixelsPerMetre = 52;

  void SetUp() override {
    EglRenderTest::SetUp();
    engine::RenderSettings::SetAmbientLight(Color::White());
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    GameObject* wall = GameObject::Create("Wall");
    wall->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    wall->GetTransform().SetLocalScale({20.0f, 20.0f, 1.0f});
    wall->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveMesh::Cube, std::make_shared<engine::Material>(engine::Material{"Wall", {0, 0, 1, 1}, ""}));
    net = GameObject::Create("Net");
    net->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // The profile runs from 2 m above the object to 2 m below it, so with cells of 1 m the cloth
    // is four cells wide and four high.
    cloth = net->AddComponent<engine::Cloth>(engine::ClothDesc{
        .width = 4.0f, .profile = {Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f)}, .cellSize = 1.0f});
    net->AddComponent<engine::ClothRenderer>(
        0.1f, std::make_shared<engine::Material>(engine::Material{"Strings", {1, 0, 0, 1}, ""}));
  }

  static bool Red(Rgba8 pixel) { return pixel.r > 200 && pixel.g < 40 && pixel.b < 40; }
  static bool Blue(Rgba8 pixel) { return pixel.r < 40 && pixel.b > 200; }

  GameObject* net = nullptr;
  engine::Cloth* cloth = nullptr;
};

TEST_F(ClothRendererRenderTest, TheStringsAreDrawnWhereTheClothsNodesAreWithTheCellsSeenThrough) {
  const engine::RgbaImage image = DrawFrame();
  // Two strings cross at the screen's centre. Moving half a cell, 26 pixels, along one axis stays
  // on a string, while moving along both lands in the middle of a cell.
  const int half = kPixelsPerMetre / 2;
  EXPECT_TRUE(Red(ScreenPixel(image, kWidth / 2, kHeight / 2 + half))) << "on the middle upright string";
  EXPECT_TRUE(Red(ScreenPixel(image, kWidth / 2 + half, kHeight / 2))) << "on the middle level string";
  EXPECT_TRUE(Red(ScreenPixel(image, kWidth / 2 + kPixelsPerMetre, kHeight / 2 + half))) << "a metre to the right";
  EXPECT_TRUE(Blue(ScreenPixel(image, kWidth / 2 + half, kHeight / 2 + half))) << "the wall through a cell";
  // Three metres is 156 pixels from the centre, a metre past the cloth's edge at 2 m.
  EXPECT_TRUE(Blue(ScreenPixel(image, kWidth / 2 + 3 * kPixelsPerMetre, kHeight / 2))) << "beside the cloth";
  testing_support::KeepPictureOnFailure(image, "strings");
  EXPECT_TRUE(cloth->DrawnLately()) << "drawn, it is simulated in the next fixed steps";

  net->SetActive(false);
  EXPECT_TRUE(Blue(ScreenPixel(DrawFrame(), kWidth / 2, kHeight / 2 + half))) << "a cloth switched off is not drawn";
}

}  // namespace
