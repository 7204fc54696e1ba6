/*
 * Holds a coin amount that merges by addition, 20 and 5 giving 25, and writes itself as JSON.
 */
#include "leagues/NotificationReward.h"

#include "engine/base/Log.h"

namespace Qelvane::Plugins::QelLeaderboard {

void NotificationReward::Merge(const QelRewards::CustomRewardBase& other) {
  // A pointer cast yields null for another type rather than throwing.
  const auto* notification = dynamic_cast<const NotificationReward*>(&other);
  if (notification == nullptr) {
    engine::Log::Error("NotificationReward: only a notification reward merges into a notification reward.");
    return;
  }
  soft += notification->soft;
}

std::string NotificationReward::ToJson() const { return engine::json::ToJson(*this); }

}  // namespace Qelvane::Plugins::QelLeaderboard
