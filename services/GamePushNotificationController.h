#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/json/Value.h"

namespace Game::Scripts::Controllers {

/// Pays the coins an opened push notification carries under "soft" through the reward popup. All static; the hub
/// hooks it up when the root is created, and it follows the push client's opened notifications from then on.
class GamePushNotificationController {
 public:
  GamePushNotificationController() = delete;

  /// Follows the opened notifications; a later call replaces the earlier hook, so a notification pays once.
  static void Initialize();
  /// Queues a reward popup for the coins of a valid "soft"; a "soft" that is not a valid coin amount is logged and
  /// pays nothing, and data without "soft" does nothing.
  static void OnPushNotificationOpened(const engine::json::Object& additionalData, const std::string& actionId);
  /// The coins of a "soft" value: a whole number from 1 to 2,147,483,647, written as a number or as decimal digits;
  /// none for anything else.
  static std::optional<int> SoftCoins(const engine::json::Value& soft);

 private:
  static inline engine::Subscription notificationOpened_;
};

}  // namespace Game::Scripts::Controllers
