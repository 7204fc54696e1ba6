#pragma once

namespace engine {

/// The device's haptic motor.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Runs the device's standard vibration once.
  virtual void Vibrate() = 0;
};

}  // namespace engine
