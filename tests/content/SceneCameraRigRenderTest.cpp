/*
 * Renders the real match scene through the scene camera rig and measures from pixels whether the
 * player is in the picture. Each view is drawn twice, with and without the player's renderers, and
 * the pixels that differ are taken to be the player. SetUp therefore removes what could cover the
 * player or shift the view: the interface is switched off and camera changes become cuts. The
 * first picture of each view is kept, so that a failing run can show it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "content/SceneCameraRig.h"
#include "economy/CustomizationItemData.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Canvas.h"
#include "flow/CameraController.h"
#include "flow/SceneController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Rgba8;
using engine::RgbaImage;
using Game::Scripts::Models::CustomizationTypes;

/// The game's scene at 1280 × 720 with the scene cameras on its main camera, the interface switched off, seen
/// before the stages take over.
class SceneCameraRigRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // The game comes first, then the device it is drawn with, then the match that puts a player on
  // the pitch. The cameras go in last, as they need the main camera.
  void SetUp() override {
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.seed = 7;
    options.reachability = app::Reachability::Offline;
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    // The skip leaves SetUp at once and the test body does not run. TearDown still does, and finds
    // no pictures to keep.
    if (device == nullptr) GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine: " << reason;
    matches = std::make_unique<app::HeadlessMatches>(*game, app::HumanShooter::Pointer);
    ASSERT_TRUE(matches->BeginMatch());
    for (engine::GameObject* root : game->GetEngine().GetScene().RootObjects()) {
      std::vector<engine::ui::Canvas*> canvases;
      root->GetComponentsInChildren(canvases);
      for (engine::ui::Canvas* canvas : canvases) canvas->SetEnabled(false);
    }
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // With no blend time a view change is a cut; otherwise the two frames before drawing would
    // catch the camera on its way.
    camera->GetGameObject().GetComponent<engine::CameraBrain>()->SetDefaultBlendSeconds(0.0f);
    controller = Game::Zintar::Content::InstallSceneCameras(*camera);
  }

  void TearDown() override {
    for (size_t i = 0; i < pictures.size(); ++i)
      testing_support::KeepPictureOnFailure(pictures[i], "view" + std::to_string(i));
  }

  /// The view settled, drawn; and again with the human's shooter hidden.
  std::pair<RgbaImage, RgbaImage> DrawWithAndWithoutThePlayer() {
    // These frames let the new view reach the main camera before anything is drawn.
    game->Frame();
    game->Frame();
    device->Render();
    RgbaImage with = device->ReadPixels();
    std::vector<engine::Renderer*> renderers;
    Game::Scripts::Controllers::SceneController::Instance()->Player()->GetGameObject().GetComponentsInChildren(
        renderers);
    for (engine::Renderer* renderer : renderers) renderer->SetEnabled(false);
    // No frame runs between the two renders, so the scene stands still and only the hidden player
    // makes a difference.
    device->Render();
    RgbaImage without = device->ReadPixels();
    // The same player is drawn again for the next view, so it must be visible again.
    for (engine::Renderer* renderer : renderers) renderer->SetEnabled(true);
    // Stores a copy first, because the return below moves the picture away.
    pictures.push_back(with);
    return {std::move(with), std::move(without)};
  }

  /// The share of the picture the player covers, and the middle of those pixels in picture fractions (x right, y
  /// down).
  static std::array<double, 3> PlayerCoverage(const RgbaImage& with, const RgbaImage& without) {
    long count = 0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x) {
        const Rgba8 a = with.At(x, y);
        const Rgba8 b = without.At(x, y);
        // The largest channel difference decides. Differences of 5, 6 and 0 give 6 and are
        // ignored; a single channel that is 10 apart counts.
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) < 8) continue;
        ++count;
        sumX += x;
        sumY += y;
      }
    // A player out of view leaves no differing pixels, and the averages below would divide by
    // zero. The zero share then fails the caller's minimum.
    if (count == 0) return {0.0, 0.0, 0.0};
    return {static_cast<double>(count) / (with.width * with.height), sumX / count / with.width,
            sumY / count / with.height};
  }

  // Members are destroyed from the last to the first, so the match and the device go before the
  // game, and the data folder outlasts them all.
  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  std::unique_ptr<app::HeadlessMatches> matches;
  Game::Scripts::Controllers::CameraController* controller = nullptr;
  std::vector<RgbaImage> pictures;
};

TEST_F(SceneCameraRigRenderTest, TheMenuViewAndTheCloseUpsShowThePlayerNearTheMiddle) {
  struct Case {
    const char* view;
    int type;  ///< the close-up's item kind; -1 for the menu view
    double least;  ///< share of the picture the player covers at least
  };
  // Of the 921,600 pixels, 0.05 asks for 46,080 in a close-up, while 0.001 asks for about 922 in
  // the wide views, where the player is small.
  for (const Case& c : {Case{"menu", -1, 0.03}, Case{"hat", 0, 0.05}, Case{"jersey", 1, 0.05},
                        Case{"stadium", 3, 0.001}, Case{"environment", 4, 0.001}}) {
    // Each close-up is entered from the menu view, so no case depends on the one before it.
    controller->ChangeToMenuCam();
    if (c.type >= 0) controller->ChangeToToggleCam(static_cast<CustomizationTypes>(c.type));
    const auto [with, without] = DrawWithAndWithoutThePlayer();
    const auto [share, x, y] = PlayerCoverage(with, without);
    EXPECT_GE(share, c.least) << c.view;
    // The middle of the player's pixels may lie between 0.2 and 0.8 across, and below between 0.15
    // and 0.85 down.
    EXPECT_NEAR(x, 0.5, 0.3) << c.view;
    EXPECT_NEAR(y, 0.5, 0.35) << c.view;
  }
}

}  // namespace
