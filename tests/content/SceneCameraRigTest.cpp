/*
 * Checks the scene camera rig without drawing, by projecting world points through the main camera.
 * The fixture builds the match content, installs the rig on that camera and prepares a match, so
 * there is a player to look at. A test then asks the camera controller for a view and lets Sees
 * run the frames in which the main camera takes it over. What a view is for is expressed as points
 * that must, or must not, fall inside the picture.
 */
#include "content/SceneCameraRig.h"

#include <gtest/gtest.h>

#include <string>

#include "content/MatchScene.h"
#include "economy/CustomizationItemData.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"
#include "flow/SceneController.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "tests/support/ContentScene.h"
#include "tests/support/LogRecorder.h"

namespace {

using Game::Scripts::Controllers::CameraController;
using Game::Scripts::Models::CustomizationTypes;

// Brings up a prepared match with the rig installed and blending off, so a view asked for is
// reached within the frames that Sees runs.
class SceneCameraRigTest : public ::testing::Test {
 protected:
  SceneCameraRigTest() {
    gameCamera = Game::Zintar::Content::CreateMainCamera();
    controller = Game::Zintar::Content::InstallSceneCameras(*gameCamera);
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    gameCamera->GetGameObject().GetComponent<engine::CameraBrain>()->SetDefaultBlendSeconds(0.0f);
  }

  /// Whether the point is in front of the rendering camera and inside its picture, once the view has settled.
  bool Sees(const engine::Vector3& point) {
    // The controller only chooses a view; the main camera moves to it while frames run, so
    // projecting at once would test the previous view.
    content.run.sim.StepFrames(2);
    const engine::Vector3 viewport = gameCamera->WorldToViewportPoint(point);
    // Depth is checked because a point behind the camera can still project into the picture. The
    // 5% margin turns down points at the very edge: x = 0.03 is in the picture but does not count
    // as seen.
    return viewport.z > 0.0f && viewport.x > 0.05f && viewport.x < 0.95f && viewport.y > 0.05f && viewport.y < 0.95f;
  }

  // Reads the player's position on each call and goes up from it in world units, so the heights in
  // the tests are relative to the player's origin.
  engine::Vector3 PlayerAt(float height) const {
    return content.scene->Player()->GetTransform().Position() + engine::Vector3(0.0f, height, 0.0f);
  }

  // Declared first so that it is already recording when the content is built and the rig file is
  // read.
  testing_support::LogRecorder log;
  testing_support::ContentScene content;
  engine::Camera* gameCamera = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(SceneCameraRigTest, TheRigReadsAndItsControllerDrivesTheMainCamera) {
  EXPECT_FALSE(log.Contains(engine::LogType::Error, Game::Zintar::Content::kSceneCameraRigFile));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(CameraController::Instance(), controller);
  EXPECT_EQ(controller->GameCamera(), gameCamera);
  // The brain picks its live camera during a frame, so one has to run before it is asked. No view
  // has been requested, which makes the menu view the default.
  content.run.sim.StepFrames(1);
  const auto live = gameCamera->GetGameObject().GetComponent<engine::CameraBrain>()->LiveCamera();
  ASSERT_TRUE(live);
  EXPECT_EQ(live->GetGameObject().Name(), "MenuVcam");
  EXPECT_EQ(live->GetGameObject().Parent()->Children().size(), 7u) << "the rig's seven views";
}

TEST_F(SceneCameraRigTest, EachViewShowsWhatItIsFor) {
  EXPECT_TRUE(Sees(PlayerAt(3.0f))) << "the menu view shows the player";
  // The same height 30 units to the side must be out of view, or a camera far enough away to see
  // everything would pass too.
  EXPECT_FALSE(Sees(PlayerAt(3.0f) + engine::Vector3(30.0f, 0.0f, 0.0f))) << "and not the whole pitch";
  controller->ChangeToToggleCam(CustomizationTypes::Hat);
  EXPECT_TRUE(Sees(PlayerAt(5.5f))) << "the hat close-up shows the head";
  controller->ChangeToToggleCam(CustomizationTypes::Jersey);
  EXPECT_TRUE(Sees(PlayerAt(3.5f))) << "the jersey close-up shows the chest";
  controller->ChangeToToggleCam(CustomizationTypes::Ball);
  auto* ball = content.scene->GameField()->PreparationStage()->Ball();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(Sees(ball->GetTransform().Position())) << "the ball close-up shows the kick-off ball";
  controller->ChangeToToggleCam(CustomizationTypes::Stadium);
  EXPECT_TRUE(Sees(PlayerAt(3.0f))) << "the stadium view";
  EXPECT_TRUE(Sees({0.0f, -10.0f, 60.0f})) << "the stadium view shows the goal";
  controller->ChangeToToggleCam(CustomizationTypes::Environment);
  EXPECT_TRUE(Sees(PlayerAt(3.0f))) << "the environment view";
  controller->ChangeToMenuCam();
  // The shop view takes its target from the caller, and height 0 is exactly that target's
  // position.
  controller->ChangeToShopCam(content.scene->Player()->GetTransform());
  EXPECT_TRUE(Sees(PlayerAt(0.0f))) << "the shop view looks at its target";
}

}  // namespace
