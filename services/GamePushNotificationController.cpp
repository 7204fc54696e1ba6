/*
 * Turns an opened push notification into a coin reward. Initialize subscribes to the push client's
 * event, OnPushNotificationOpened looks up "soft" in the notification's data, SoftCoins turns it
 * into a count or nothing, and only a count goes on to QuickReward. The one piece of state is the
 * subscription, so notifications reach this code only after Initialize.
 */
#include "services/GamePushNotificationController.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "economy/QelRewardsController.h"
#include "engine/base/Log.h"
#include "leagues/NotificationReward.h"
#include "services/QelPushNotification.h"

namespace Game::Scripts::Controllers {
namespace {

using Qelvane::Plugins::QelLeaderboard::NotificationReward;
using Qelvane::Plugins::QelPush::QelPushNotification;
using Qelvane::Plugins::QelRewards::QelRewardsController;

// Push rewards come without a saved record of their own.
constexpr int kPushRewardSource = 0;

// Checked in 64 bits before narrowing: 2147483648 is refused here, while casting first could wrap
// it into a negative count.
std::optional<int> InCoinRange(int64_t value) {
  if (value < 1 || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

void GamePushNotificationController::Initialize() {
  notificationOpened_ = QelPushNotification::NotificationOpened().Subscribe(
      [](const engine::json::Object& additionalData, const std::string& actionId) {
        OnPushNotificationOpened(additionalData, actionId);
      });
}

std::optional<int> GamePushNotificationController::SoftCoins(const engine::json::Value& soft) {
  if (soft.IsInt()) {
    const std::optional<int64_t> value = soft.TryGetInt64();
    return value ? InCoinRange(*value) : std::nullopt;
  }
  if (soft.IsNumber()) {
    const double value = soft.AsDouble();
    // 2.0 passes and 2.5 does not. The 1e18 bound keeps the cast below within int64_t, whose
    // maximum is about 9.2e18.
    if (!std::isfinite(value) || std::floor(value) != value || std::fabs(value) > 1e18) return std::nullopt;
    return InCoinRange(static_cast<int64_t>(value));
  }
  if (const std::string* text = soft.TryGetString()) {
    int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be consumed: "50" gives 50, "50x" stops early, "+50" and " 50" do not
    // parse, and too many digits report an overflow.
    if (error != std::errc() || stop != end || text->empty()) return std::nullopt;
    return InCoinRange(value);
  }
  return std::nullopt;
}

void GamePushNotificationController::OnPushNotificationOpened(const engine::json::Object& additionalData,
                                                              const std::string& /*actionId*/) {
  const engine::json::Value* soft = additionalData.Find("soft");
  if (soft == nullptr) return;
  const std::optional<int> coins = SoftCoins(*soft);
  if (!coins) {
    engine::Log::Warning(
        "An opened notification's \"soft\" is not a whole number of coins from 1 to 2147483647; nothing is paid.");
    return;
  }
  QelRewardsController::QuickReward(kPushRewardSource, std::make_shared<NotificationReward>(*coins));
}

}  // namespace Game::Scripts::Controllers
