#include "services/PushNotificationController.h"

#include "engine/base/Log.h"

namespace Game::Scripts::Controllers {

void PushNotificationController::SendNotification(const std::string& /*templateKey*/, engine::TimeSpan /*delay*/) {
  engine::Log::Error("PushNotificationController is NOT initialized!");
}

}  // namespace Game::Scripts::Controllers
