#pragma once

#include "content/ContentJson.h"

namespace engine {
class Camera;
}
namespace Game::Scripts::Controllers {
class CameraController;
}

namespace Game::Zintar::Content {

/// One virtual camera of the scene rig.
struct SceneCameraData {
  /// Where it sits and where it looks when it follows nothing.
  PoseData Pose;
  /// Vertical, degrees.
  float FieldOfView = 50.0f;
  /// Higher wins among the enabled cameras; the stage cameras run from 10 to 30.
  int Priority = 40;
  /// Metres added to the position of a target it follows.
  Vec3 FollowOffset;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("pose", &SceneCameraData::Pose), Field("fieldOfView", &SceneCameraData::FieldOfView),
                      Field("priority", &SceneCameraData::Priority),
                      Field("followOffset", &SceneCameraData::FollowOffset)};
  }
};

/// The scene's views outside the stages: the menu, the shop and one close-up per kind of cosmetic item.
struct SceneCameraRigData {
  SceneCameraData Menu;
  SceneCameraData Shop;
  SceneCameraData Hat;
  SceneCameraData Uniform;
  SceneCameraData Field;
  SceneCameraData Ball;
  SceneCameraData Environment;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("menu", &SceneCameraRigData::Menu),       Field("shop", &SceneCameraRigData::Shop),
                      Field("hat", &SceneCameraRigData::Hat),         Field("uniform", &SceneCameraRigData::Uniform),
                      Field("field", &SceneCameraRigData::Field),     Field("ball", &SceneCameraRigData::Ball),
                      Field("environment", &SceneCameraRigData::Environment)};
  }
};

/// The content folder's file of the scene rig.
inline constexpr const char* kSceneCameraRigFile = "cameras/SceneCameras.json";

/// Creates the "SceneCameras" object with the rig's seven virtual cameras, all off, and puts the camera controller
/// that switches them on the rendering camera's object; the controller then shows the menu view. A rig file that
/// does not read is logged and its cameras keep their defaults. Owned by the scene.
::Game::Scripts::Controllers::CameraController* InstallSceneCameras(engine::Camera& gameCamera);

}  // namespace Game::Zintar::Content
