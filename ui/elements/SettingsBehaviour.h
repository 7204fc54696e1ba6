#pragma once

#include "framework/utility/Singletons.h"

namespace Game::Scripts::Views::Elements {

/// Holds the configuration's scales and in-match camera settings, as copied at its first frame and on request.
class SettingsBehaviour : public Qelvane::Plugins::Utility::SingletonBehaviour<SettingsBehaviour> {
 public:
  /// Copies the configuration's in-match camera field of view and follow offset.
  void UpdateCameraSettings();

  /// The shooters' scale, copied at the first frame.
  float PlayerScale() const { return _playerScale; }
  /// The field's scale; never copied.
  float FieldScale() const { return _fieldScale; }
  /// The ball's scale, copied at the first frame.
  float BallScale() const { return _ballScale; }
  /// The in-match camera's field of view in degrees, copied by UpdateCameraSettings.
  float CamFov() const { return _camFov; }
  /// The in-match camera's follow offset, copied by UpdateCameraSettings.
  float CamYOffset() const { return _camYOffset; }

 protected:
  void OnStart() override;

 private:
  float _playerScale = 0.0f;
  float _fieldScale = 0.0f;
  float _ballScale = 0.0f;
  float _camFov = 0.0f;
  float _camYOffset = 0.0f;
};

}  // namespace Game::Scripts::Views::Elements
