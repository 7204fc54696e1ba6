#pragma once

#include "engine/device/Vibrator.h"

namespace engine {

/// The desktop has no motor: each request is written to the engine log.
class LoggingVibrator final : public Vibrator {
 public:
  void Vibrate() override;
};

}  // namespace engine
