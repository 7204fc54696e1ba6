#include "content/MatchScene.h"

#include "content/ContentLibrary.h"
#include "economy/CustomizationController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/SceneController.h"
#include "gameplay/cameras/CameraBlendHelper.h"
#include "gameplay/input/PlayerInputController.h"

namespace Game::Zintar::Content {

ContentControllers InstallContentControllers() {
  engine::GameObject* controllers = engine::GameObject::Create("SceneControllers");
  ContentControllers installed;
  installed.Customization = controllers->AddComponent<::Game::Scripts::Controllers::CustomizationController>();
  installed.Scene = controllers->AddComponent<::Game::Scripts::Controllers::SceneController>();
  ContentLibrary::Instance().Install(*installed.Customization, *installed.Scene);
  return installed;
}

engine::Camera* CreateMainCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  auto* brain = object->AddComponent<engine::CameraBrain>();
  object->AddComponent<Scripts::Utility::CameraBlendHelper>(engine::Ref<engine::CameraBrain>(brain));
  return camera;
}

Scripts::Controllers::PlayerInputController* CreateTouchArea() {
  return engine::GameObject::Create("TouchArea")->AddComponent<Scripts::Controllers::PlayerInputController>();
}

}  // namespace Game::Zintar::Content
