/*
 * Checks which virtual cameras CameraController switches on for its views and which one the brain
 * then makes live. The fixture builds the cameras first, and a test calls Create to add the
 * controller once the scene is as it wants it. On reads the enabled flags at once, while Live
 * steps a frame so that the brain can choose by priority: 50 for the shop and the close-ups, 40
 * for the menu, 10 for the stage.
 */
#include "flow/CameraController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/CustomizationItemData.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::CameraController;
using Game::Scripts::Models::CustomizationTypes;

/// The seven scene cameras by name, a stage camera of the field below them, and the main camera with its brain.
class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    run.BringUp();
    // The comparison goes through std::string so that it compares text and not two pointers. Menu
    // gets 40 and the other six get 50, so a close-up wins even while the menu camera stays on.
    for (const char* name : {"menu", "shop", "hat", "uniform", "field", "ball", "environment"}) {
      auto* camera = engine::GameObject::Create(name)->AddComponent<engine::VirtualCamera>();
      camera->SetPriority(name == std::string("menu") ? 40 : 50);
      camera->SetEnabled(true);  // start-up content may leave cameras on
      cameras[name] = camera;
    }
    // Kept out of the map, so On never lists it. At priority 10 it loses to any scene camera that
    // is still on.
    stage = engine::GameObject::Create("stage")->AddComponent<engine::VirtualCamera>();
    stage->SetPriority(10);
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    gameCamera = main->AddComponent<engine::Camera>();
    brain = main->AddComponent<engine::CameraBrain>();
  }

  CameraController& Create() {
    // The rig is filled by position and its entries come from one map of one type, so two swapped
    // names would still compile and only show up as wrong views.
    Game::Scripts::Controllers::SceneVirtualCameras rig{cameras["menu"], cameras["shop"],  cameras["hat"],
                                                        cameras["uniform"], cameras["field"], cameras["ball"],
                                                        cameras["environment"]};
    return *gameCamera->GetGameObject().AddComponent<CameraController>(rig);
  }

  /// The names of the enabled scene cameras, in name order.
  std::string On() {
    std::string on;
    // The map iterates in name order, not in the order of creation, which is why the expected
    // texts read "hat menu" but "menu uniform".
    for (const auto& [name, camera] : cameras)
      if (camera->Enabled()) on += (on.empty() ? "" : " ") + name;
    return on;
  }

  std::string Live() {
    run.sim.StepFrames(1);
    const engine::VirtualCamera* live = brain->LiveCamera().Get();
    return live != nullptr ? live->GetGameObject().Name() : "none";
  }

  testing_support::PlayerDataRun run;
  std::map<std::string, engine::Ref<engine::VirtualCamera>> cameras;
  engine::VirtualCamera* stage = nullptr;
  engine::Camera* gameCamera = nullptr;
  engine::CameraBrain* brain = nullptr;
};

TEST_F(CameraControllerTest, ItStartsOnTheMenuViewAndTheMatchHandsOverToTheStageCameras) {
  CameraController& controller = Create();
  EXPECT_EQ(On(), "menu");
  EXPECT_EQ(Live(), "menu");
  // Start-up sets the menu view once more when it completes, so a switch to the match made before
  // this step would be undone.
  run.sim.StepSeconds(0.05);  // start-up complete
  controller.ChangeToInGameCam();
  EXPECT_EQ(On(), "");
  EXPECT_EQ(Live(), "stage");
  controller.ChangeToMenuCam();
  EXPECT_EQ(Live(), "menu");
  EXPECT_EQ(controller.GameCamera(), gameCamera) << "the camera on the controller's object";
}

TEST_F(CameraControllerTest, EachKindOfItemHasItsCloseUpBesideTheMenuView) {
  CameraController& controller = Create();
  // Pack shares the environment camera, and the value 9 has no close-up, which leaves the menu
  // camera alone.
  const std::pair<CustomizationTypes, const char*> cases[] = {
      {CustomizationTypes::Hat, "hat menu"},
      {CustomizationTypes::Jersey, "menu uniform"},
      {CustomizationTypes::Ball, "ball menu"},
      {CustomizationTypes::Stadium, "field menu"},
      {CustomizationTypes::Environment, "environment menu"},
      {CustomizationTypes::Pack, "environment menu"},
      {static_cast<CustomizationTypes>(9), "menu"},
  };
  for (const auto& [type, on] : cases) {
    controller.ChangeToToggleCam(CustomizationTypes::Ball);  // a close-up to switch away from
    controller.ChangeToToggleCam(type);
    EXPECT_EQ(On(), on) << static_cast<int>(type);
  }
  controller.ChangeToToggleCam(CustomizationTypes::Hat);
  EXPECT_EQ(Live(), "hat") << "a close-up outranks the menu view";
  controller.ChangeToMenuCam();
  EXPECT_EQ(On(), "menu");
}

TEST_F(CameraControllerTest, TheShopViewFollowsItsTargetAndLeavesTheMenuCameraOn) {
  CameraController& controller = Create();
  engine::GameObject* shelf = engine::GameObject::Create("Shelf");
  controller.ChangeToShopCam(shelf->GetTransform());
  EXPECT_EQ(On(), "menu shop");
  EXPECT_EQ(cameras["shop"]->Follow().Get(), &shelf->GetTransform());
  EXPECT_EQ(cameras["shop"]->LookAt().Get(), &shelf->GetTransform());
  EXPECT_EQ(Live(), "shop") << "of the two, the higher priority is live";
}

TEST_F(CameraControllerTest, TheMenuViewIsSetAgainOnceStartUpIsComplete) {
  ASSERT_FALSE(run.Hub().IsInitialized()) << "the test needs the root still starting";
  CameraController& controller = Create();
  controller.ChangeToInGameCam();
  // Switched on by hand, so the last check shows that the reset also turns other cameras off and
  // does not merely turn the menu on.
  cameras["hat"]->SetEnabled(true);
  run.sim.StepSeconds(0.05);
  ASSERT_TRUE(run.Hub().IsInitialized());
  EXPECT_EQ(On(), "menu");
}

TEST_F(CameraControllerTest, ACameraTheSceneLacksIsSkipped) {
  // Two ways for a camera to be lacking: its object is inactive, or it is destroyed. The frame
  // stepped below lets the destruction take effect before the controller receives the rig.
  cameras["shop"]->GetGameObject().SetActive(false);
  engine::Object::Destroy(&cameras["hat"]->GetGameObject());
  run.sim.StepFrames(1);
  CameraController& controller = Create();
  controller.ChangeToToggleCam(CustomizationTypes::Hat);
  engine::GameObject* shelf = engine::GameObject::Create("Shelf");
  controller.ChangeToShopCam(shelf->GetTransform());
  // Both lacking cameras had priority 50 and would have beaten the menu's 40 had either been live.
  EXPECT_EQ(Live(), "menu");
}

}  // namespace
