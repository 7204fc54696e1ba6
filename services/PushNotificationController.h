#pragma once

#include <string>

#include "engine/base/TimeSpan.h"

namespace Game::Scripts::Controllers {

/// Schedules the game's push notifications through the push client. No client is started in this build, so every
/// request is refused with an error and nothing is scheduled.
class PushNotificationController {
 public:
  /// Schedules the notification of the template key after the delay; without a client, logs the refusal.
  static void SendNotification(const std::string& templateKey, engine::TimeSpan delay);
};

}  // namespace Game::Scripts::Controllers
