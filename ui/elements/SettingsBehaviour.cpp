/*
 * Takes copies of GameConfig values, so later configuration changes stay unseen; the camera values
 * remain 0 until UpdateCameraSettings is first called.
 */
#include "ui/elements/SettingsBehaviour.h"

#include "core/config/GameConfig.h"

namespace Game::Scripts::Views::Elements {

using Models::GameConfig;

void SettingsBehaviour::OnStart() {
  _playerScale = GameConfig::Instance().PlayerScale;
  _ballScale = GameConfig::Instance().BallScale;
}

void SettingsBehaviour::UpdateCameraSettings() {
  _camFov = GameConfig::Instance().InGameVCamFov;
  _camYOffset = GameConfig::Instance().InGameVCamFollowOffset;
}

}  // namespace Game::Scripts::Views::Elements
