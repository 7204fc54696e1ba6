/*
 * Turns the scene rig's record into virtual cameras under one object and passes them, gathered in
 * a struct, to the camera controller as it is added to the game camera's object. Pose, lens and
 * priority are set once here; choosing the view is left to the controller.
 */
#include "content/SceneCameraRig.h"

#include <optional>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/CameraController.h"

namespace Game::Zintar::Content {
namespace {

engine::Ref<engine::VirtualCamera> AddSceneCamera(engine::GameObject& rig, std::string name,
                                                  const SceneCameraData& data) {
  engine::GameObject* object = engine::GameObject::Create(std::move(name), &rig);
  object->GetTransform().SetPosition(data.Pose.Position.value);
  object->GetTransform().SetEulerAngles(data.Pose.Rotation.value);
  auto* camera = object->AddComponent<engine::VirtualCamera>();
  camera->SetPriority(data.Priority);
  camera->SetFieldOfView(data.FieldOfView);
  camera->SetFollowOffset(data.FollowOffset.value);
  // A camera left on could take over the picture: the default priority is 40, while the stage
  // cameras run from 10 to 30.
  camera->SetEnabled(false);
  return camera;
}

}  // namespace

::Game::Scripts::Controllers::CameraController* InstallSceneCameras(engine::Camera& gameCamera) {
  const SceneCameraRigData data = ReadContentRecord<SceneCameraRigData>(kSceneCameraRigFile).value_or(SceneCameraRigData{});
  engine::GameObject* rig = engine::GameObject::Create("SceneCameras");
  ::Game::Scripts::Controllers::SceneVirtualCameras cameras;
  cameras.MenuVcam = AddSceneCamera(*rig, "MenuVcam", data.Menu);
  cameras.ShopVcam = AddSceneCamera(*rig, "ShopVcam", data.Shop);
  cameras.HatVcam = AddSceneCamera(*rig, "HatVcam", data.Hat);
  cameras.UniformVCam = AddSceneCamera(*rig, "UniformVCam", data.Uniform);
  cameras.FieldVcam = AddSceneCamera(*rig, "FieldVcam", data.Field);
  cameras.BallVcam = AddSceneCamera(*rig, "BallVcam", data.Ball);
  cameras.EnvironmentVcam = AddSceneCamera(*rig, "EnvironmentVcam", data.Environment);
  // The struct has to be complete by now, because the controller receives it while being added.
  return gameCamera.GetGameObject().AddComponent<::Game::Scripts::Controllers::CameraController>(
      cameras, engine::Ref<engine::Camera>(&gameCamera));
}

}  // namespace Game::Zintar::Content
