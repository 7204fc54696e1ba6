#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/EventSystem.h"
#include "flow/MatchController.h"
#include "flow/SceneController.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Rgba8;
using engine::RgbaImage;
using engine::Vector3;
using testing_support::ScreenPixel;

/// The game as the windowed program brings it up (the bring-up, the event system, the matches with the mouse
/// as the human's shooter), drawing through a headless GL device of 1280 × 720 on the frames a test asks for.
class ZintarMatchRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  /// Simulated seconds after kick-off by which the shooters stand at their first stage.
  static constexpr double kIntoTheMatchSeconds = 2.0;

  void SetUp() override {
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.seed = 7;
    options.reachability = app::Reachability::Offline;
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    if (device == nullptr)
      GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so the match is not drawn: " << reason;
    drawHook = game->GetEngine().AddHook(engine::FramePhase::Render, [this] {
      if (!drawNext) return;
      drawNext = false;
      device->Render();
    });
    events = std::make_unique<engine::ui::EventSystem>(game->GetEngine());
    matches = std::make_unique<app::HeadlessMatches>(*game, app::HumanShooter::Pointer);
    ASSERT_TRUE(matches->BeginMatch());
  }

  void TearDown() override {
    if (device != nullptr) game->GetEngine().RemoveHook(drawHook);
  }

  /// Runs the frames of the simulated seconds.
  void Run(double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0; --frame) game->Frame();
  }

  /// Runs the match from its kick-off into the first stage, where the shooters stand ready.
  void RunIntoTheMatch() {
    ASSERT_TRUE(Game::Scripts::Controllers::MatchController::IsMatchRunning()) << "the match kicked off as it began";
    Run(kIntoTheMatchSeconds);
  }

  /// Runs one more frame, drawn in its render step as the program draws every frame, and reads it back.
  RgbaImage DrawFrame() {
    drawNext = true;
    game->Frame();
    return device->ReadPixels();
  }

  /// The picture of the last frame drawn again without the object and everything below it.
  RgbaImage DrawHidden(engine::GameObject* object) {
    std::vector<engine::Renderer*> renderers;
    object->GetComponentsInChildren<engine::Renderer>(renderers);
    std::vector<engine::Renderer*> hidden;
    for (engine::Renderer* renderer : renderers)
      if (renderer->Enabled()) {
        renderer->SetEnabled(false);
        hidden.push_back(renderer);
      }
    device->Render();
    RgbaImage image = device->ReadPixels();
    for (engine::Renderer* renderer : hidden) renderer->SetEnabled(true);
    return image;
  }

  /// The largest difference of one channel.
  static int Difference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }

  static engine::Camera* camera() { return engine::Camera::Main(); }

  static Game::Scripts::Behaviours::Field::GameFieldBehaviour* Field() {
    auto* scene = Game::Scripts::Controllers::SceneController::Instance();
    return scene != nullptr ? scene->GameField() : nullptr;
  }

  /// The shooters of the match: the human's, then the bots'.
  static std::vector<Game::Zintar::Scripts::Behaviours::PlayerBehaviour*> Shooters() {
    std::vector<Game::Zintar::Scripts::Behaviours::PlayerBehaviour*> shooters;
    if (auto* field = Field()) {
      shooters.push_back(field->Player());
      for (auto* bot : field->BotPlayers()) shooters.push_back(bot);
    }
    return shooters;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  engine::Engine::HookId drawHook = 0;
  bool drawNext = false;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<app::HeadlessMatches> matches;
};

TEST_F(ZintarMatchRenderTest, TheFieldsGreenFillsTheLowerPartOfThePicture) {
  RunIntoTheMatch();
  const RgbaImage image = DrawFrame();
  auto greenShare = [&image](int bottom, int top) {
    int green = 0;
    for (int y = bottom; y < top; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgba8 pixel = ScreenPixel(image, x, y);
        green += pixel.g > pixel.r && pixel.g > pixel.b;
      }
    return static_cast<double>(green) / (kWidth * (top - bottom));
  };
  EXPECT_GT(greenShare(0, kHeight / 3), 0.6) << "most of the lower third is green, shooters and balls aside";
  EXPECT_LT(greenShare(kHeight - kHeight / 10, kHeight), 0.2) << "the top of the picture is sky, not field";
  testing_support::KeepPictureOnFailure(image, "match");
}

TEST_F(ZintarMatchRenderTest, TheGoalFrameAndTheThreeShootersShowWhereTheCameraProjectsThemInTheirColours) {
  RunIntoTheMatch();
  const RgbaImage image = DrawFrame();
  ASSERT_NE(camera(), nullptr);

  struct Sight {
    std::string what;
    engine::Renderer* renderer;  // drawn at its object's origin, the middle of its mesh
    engine::GameObject* whole;   // hidden to see what lies behind
  };
  std::vector<Sight> sights;
  for (engine::Renderer* renderer : engine::Renderer::AllEnabled())
    if (renderer->GetGameObject().CompareTag("Post"))
      sights.push_back({"goal " + renderer->GetGameObject().Name(), renderer, &renderer->GetGameObject()});
  EXPECT_EQ(sights.size(), 3u) << "two posts and the crossbar";
  const auto shooters = Shooters();
  ASSERT_EQ(shooters.size(), 3u);
  for (size_t i = 0; i < shooters.size(); ++i) {
    auto* body = shooters[i]->Body();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->UniformRenderers.empty());
    sights.push_back({i == 0 ? "the player's shooter" : "bot " + std::to_string(i), body->UniformRenderers[0].Get(),
                      &body->GetGameObject()});
  }

  for (const Sight& sight : sights) {
    SCOPED_TRACE(sight.what);
    ASSERT_NE(sight.renderer, nullptr);
    const Vector3 at = camera()->WorldToScreenPoint(sight.renderer->GetTransform().Position());
    ASSERT_GT(at.z, 0.0f) << "in front of the camera";
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "on the picture: " << x << ", " << y;
    const Rgba8 shown = ScreenPixel(image, x, y);
    const Rgba8 behind = ScreenPixel(DrawHidden(sight.whole), x, y);
    EXPECT_GT(Difference(shown, behind), 3) << "drawn " << testing::PrintToString(shown)
                                             << " where without it the picture shows "
                                             << testing::PrintToString(behind);
    const engine::Color paint =
        sight.renderer->SharedMaterial() != nullptr ? sight.renderer->SharedMaterial()->color : engine::Color::White();
    EXPECT_TRUE(testing_support::SameHue(shown, paint, 30.0f))
        << testing::PrintToString(shown) << " has the hue of its material " << testing::PrintToString(
                                                                                  testing_support::ToPixel(paint));
  }
  testing_support::KeepPictureOnFailure(image, "match");
}

}  // namespace
