/*
 * The CPU side of a render texture: its pixels, version, id and size, and what its holders see
 * once it is gone. Cameras and raw images are given a pointer, yet must read the texture as absent
 * after its destruction, which the tests check alongside the lookup by id. Nothing is drawn here.
 */
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::RenderTexture;
using engine::Rgba8;

TEST(RenderTextureTest, AnUploadReplacesThePixelsRowByRowAndCountsAVersion) {
  RenderTexture texture(2, 2);
  EXPECT_EQ(texture.Pixels().At(1, 1), (Rgba8{0, 0, 0, 0})) << "starts clear";
  // Rows padded to 12 bytes, as a decoder's lines often are.
  const std::vector<uint8_t> padded = {1, 2, 3, 4, 5, 6, 7, 8, 99, 99, 99, 99, 9, 10, 11, 12, 13, 14, 15, 16};
  texture.Upload(padded.data(), 12);
  EXPECT_EQ(texture.Version(), 1u);
  EXPECT_EQ(texture.Pixels().At(0, 0), (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(texture.Pixels().At(1, 0), (Rgba8{5, 6, 7, 8}));
  EXPECT_EQ(texture.Pixels().At(0, 1), (Rgba8{9, 10, 11, 12}));
  EXPECT_EQ(texture.Pixels().At(1, 1), (Rgba8{13, 14, 15, 16}));
}

TEST(RenderTextureTest, HoldersReadATextureAsAbsentOnceItIsDestroyed) {
  testing_support::SimulatedEngine sim;
  auto texture = std::make_unique<RenderTexture>(4, 4);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  auto* raw = engine::GameObject::Create("Picture")->AddComponent<engine::ui::RawImage>();
  camera->SetTargetTexture(texture.get());
  raw->SetTexture(texture.get());
  // The id is kept because the texture cannot be asked for it after the reset.
  const uint64_t id = texture->Id();
  EXPECT_EQ(RenderTexture::Find(id), texture.get());
  texture.reset();
  EXPECT_EQ(RenderTexture::Find(id), nullptr);
  EXPECT_EQ(camera->TargetTexture(), nullptr);
  EXPECT_EQ(raw->Texture(), nullptr);
  RenderTexture next(4, 4);
  EXPECT_NE(next.Id(), id) << "ids are never reused, so an old holder cannot reach a new texture";
  EXPECT_EQ(camera->TargetTexture(), nullptr);
}

TEST(RenderTextureTest, ACameraWithATextureTakesItsAspectAndPixelsFromIt) {
  testing_support::SimulatedEngine sim;
  engine::Screen::SetResolution(1080, 1920);
  RenderTexture texture(400, 200);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetTargetTexture(&texture);
  // The texture gives 400 / 200 = 2, where the screen would give 1080 / 1920 = 0.5625.
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  // A point straight ahead falls in the middle of the view, (200, 100) in the texture's pixels.
  // Measured on the screen it would be (540, 960).
  const engine::Vector3 ahead = camera->GetTransform().Position() + engine::Vector3(0.0f, 0.0f, 5.0f);
  const engine::Vector3 screen = camera->WorldToScreenPoint(ahead);
  EXPECT_FLOAT_EQ(screen.x, 200.0f);
  EXPECT_FLOAT_EQ(screen.y, 100.0f);
}

TEST(RenderTextureTest, ASizeBelowOnePixelIsLoggedAndMadeOne) {
  testing_support::LogRecorder log;
  // Zero and a negative size are both raised to one, while the message names the size asked for.
  RenderTexture texture(0, -3);
  EXPECT_EQ(texture.Width(), 1);
  EXPECT_EQ(texture.Height(), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "A render texture cannot be 0 x -3 pixels"));
}

}  // namespace
