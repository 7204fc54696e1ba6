/*
 * Answers each vibration request with one informational log line.
 */
#include "engine/device/LoggingVibrator.h"

#include "engine/base/Log.h"

namespace engine {

void LoggingVibrator::Vibrate() { Log::Info("Vibration requested (this device has no vibration motor)."); }

}  // namespace engine
