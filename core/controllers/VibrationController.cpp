/*
 * Turns a request for haptic feedback into at most one call to the device's vibrator, after asking
 * the player's setting; the other intensities end at the log.
 */
#include "core/controllers/VibrationController.h"

#include <string>

#include "core/models/PlayerData.h"
#include "engine/device/Device.h"

namespace Qelvane::Controllers {
namespace {

std::string Name(VibrationController::Intensity intensity) {
  switch (intensity) {
    case VibrationController::Intensity::Default: return "Default";
    case VibrationController::Intensity::Soft: return "Soft";
    case VibrationController::Intensity::Normal: return "Normal";
    case VibrationController::Intensity::Hard: return "Hard";
  }
  // Reached only for a number cast to the enum without being one of its values: 7 is logged as
  // "7".
  return std::to_string(static_cast<int>(intensity));
}

}  // namespace

void VibrationController::Vibrate(Intensity intensity) {
  // Tested before anything else, so a player who turned vibration off causes no log lines either.
  if (!Game::Scripts::Models::PlayerData::Vibration()) return;
  _log.Debug("Vibrated Start. Intensity: " + Name(intensity));
  if (intensity != Intensity::Default) return;
  _log.Debug("Vibrated Default. Intensity: " + Name(intensity));
  engine::Device::GetVibrator().Vibrate();
}

}  // namespace Qelvane::Controllers
