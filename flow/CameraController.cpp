/*
 * Puts one view of the scene in front by enabling and disabling virtual cameras, through
 * references that may be empty, in which case that camera is skipped. The menu and close-up
 * switches share one helper that turns the shop and close-up cameras off, while the shop switches
 * only turn their own camera on. The menu view is set at creation and once more after start-up.
 */
#include "flow/CameraController.h"

#include "economy/CustomizationItemData.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"

namespace Game::Scripts::Controllers {

using Models::CustomizationTypes;

void CameraController::OnCreate() {
  ChangeToMenuCam();
  // Start-up may have switched cameras on behind the controller's back; the menu view is set again once it ends.
  if (GameController* root = GameController::Instance()) {
    // The callback can outlive the controller, so it holds a Ref and checks it instead of
    // capturing this.
    root->DoAfterInitialized([self = engine::Ref<CameraController>(this)] {
      if (CameraController* controller = self.Get()) controller->ChangeToMenuCam();
    });
  }
}

void CameraController::SetOn(const engine::Ref<engine::VirtualCamera>& camera, bool on) {
  if (engine::VirtualCamera* vcam = camera.Get()) vcam->SetEnabled(on);
}

void CameraController::DisableShopAndCloseUps() {
  // Walks pointers to the members, so no Ref is copied; the menu camera is left out and keeps its
  // state.
  for (const auto* camera : {&cameras_.ShopVcam, &cameras_.BallVcam, &cameras_.EnvironmentVcam, &cameras_.FieldVcam,
                             &cameras_.UniformVCam, &cameras_.HatVcam})
    SetOn(*camera, false);
}

void CameraController::ChangeToMenuCam() {
  SetOn(cameras_.MenuVcam, true);
  DisableShopAndCloseUps();
}

void CameraController::ChangeToInGameCam() { SetOn(cameras_.MenuVcam, false); }

void CameraController::ChangeToShopCam(engine::Transform& target) {
  engine::VirtualCamera* shop = cameras_.ShopVcam.Get();
  if (shop == nullptr) return;
  shop->SetFollow(&target);
  shop->SetLookAt(&target);
  shop->SetEnabled(true);
}

void CameraController::ChangeToShopCam() {
  engine::VirtualCamera* shop = cameras_.ShopVcam.Get();
  if (shop == nullptr) return;
  // Clears a target left by the other overload, which the camera would otherwise keep following.
  shop->SetFollow({});
  shop->SetLookAt({});
  shop->SetEnabled(true);
}

void CameraController::ChangeToToggleCam(CustomizationTypes type) {
  DisableShopAndCloseUps();
  switch (type) {
    case CustomizationTypes::Hat: SetOn(cameras_.HatVcam, true); break;
    case CustomizationTypes::Jersey: SetOn(cameras_.UniformVCam, true); break;
    case CustomizationTypes::Ball: SetOn(cameras_.BallVcam, true); break;
    case CustomizationTypes::Stadium: SetOn(cameras_.FieldVcam, true); break;
    case CustomizationTypes::Environment:
    case CustomizationTypes::Pack: SetOn(cameras_.EnvironmentVcam, true); break;
  }
}

engine::Camera* CameraController::GameCamera() {
  // Looks again while the reference is empty, so a failed search is retried at the next call.
  if (!gameCamera_) gameCamera_ = GetGameObject().GetComponent<engine::Camera>();
  return gameCamera_.Get();
}

}  // namespace Game::Scripts::Controllers
