#pragma once

#include "framework/log/QelLog.h"

namespace Qelvane::Controllers {

/// The single entry for haptic feedback; honours the player's vibration setting.
class VibrationController {
 public:
  /// How strongly to vibrate; only Default moves the motor.
  enum class Intensity : int { Default = 0, Soft = 1, Normal = 2, Hard = 3 };

  VibrationController() = delete;

  /// Runs the device's standard vibration once for Default while vibration is on; other intensities only log.
  static void Vibrate(Intensity intensity);

  /// The controller's logger, threshold Debug.
  static inline Plugins::QelLog::QelLog _log{"VibrationController", Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Qelvane::Controllers
