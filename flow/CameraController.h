#pragma once

#include "engine/core/Ref.h"
#include "framework/utility/Singletons.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine
namespace Game::Scripts::Models {
enum class CustomizationTypes : int;
}

namespace Game::Scripts::Controllers {

/// The scene's virtual cameras the controller switches.
struct SceneVirtualCameras {
  /// The menu's view of the field's player.
  engine::Ref<engine::VirtualCamera> MenuVcam;
  /// The shop's view; it follows and looks at the target it is given.
  engine::Ref<engine::VirtualCamera> ShopVcam;
  /// The hat close-up.
  engine::Ref<engine::VirtualCamera> HatVcam;
  /// The jersey close-up.
  engine::Ref<engine::VirtualCamera> UniformVCam;
  /// The stadium view.
  engine::Ref<engine::VirtualCamera> FieldVcam;
  /// The ball close-up.
  engine::Ref<engine::VirtualCamera> BallVcam;
  /// The environment and pack view.
  engine::Ref<engine::VirtualCamera> EnvironmentVcam;
};

/// Switches the scene's virtual cameras between the menu view, the match, the shop view and one close-up per kind
/// of cosmetic item; the camera brain blends the rendering camera to whichever becomes live. During a match the
/// field's own stage cameras take over once the menu camera is off. It switches to the menu camera when it is
/// created and again once the root reports start-up complete. The scene's one controller.
class CameraController final : public Qelvane::Plugins::Utility::SingletonBehaviour<CameraController> {
 public:
  /// Switches the scene content's cameras; the rendering camera is the one on the controller's object unless given.
  explicit CameraController(SceneVirtualCameras cameras = {}, engine::Ref<engine::Camera> gameCamera = {})
      : cameras_(cameras), gameCamera_(gameCamera) {}

  /// The menu camera on; the shop, ball, environment, field, uniform and hat cameras off.
  void ChangeToMenuCam();
  /// The menu camera off, so that the field's stage cameras take over.
  void ChangeToInGameCam();
  /// The shop camera follows and looks at the target, and comes on; the menu camera stays as it is.
  void ChangeToShopCam(engine::Transform& target);
  /// The shop camera comes on where it stands, following and looking at nothing.
  void ChangeToShopCam();
  /// The shop and close-up cameras off, then the close-up of the type on: hat, jersey, ball, stadium (the field
  /// view), environment and pack (the environment view); any other value leaves them all off.
  void ChangeToToggleCam(Models::CustomizationTypes type);

  /// The rendering camera, or null; valid until the end of the frame.
  engine::Camera* GameCamera();

 protected:
  void OnCreate() override;

 private:
  /// The shop and every close-up camera off.
  void DisableShopAndCloseUps();
  static void SetOn(const engine::Ref<engine::VirtualCamera>& camera, bool on);

  SceneVirtualCameras cameras_;
  engine::Ref<engine::Camera> gameCamera_;
};

}  // namespace Game::Scripts::Controllers
