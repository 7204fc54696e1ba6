#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/CustomRewardBase.h"
#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The coins a push notification grants. All notification rewards are alike, so they merge into one.
class NotificationReward final : public QelRewards::CustomRewardBase {
 public:
  NotificationReward() = default;
  /// A reward of this many soft coins.
  explicit NotificationReward(int soft) : soft(soft) {}

  /// The coins it grants.
  int Soft() const { return soft; }
  /// Writes Soft.
  void SetSoft(int value) { soft = value; }

  /// One pair ("soft", coins).
  std::vector<std::pair<std::string, int>> Enumerate() const override { return {{"soft", soft}}; }
  /// Empty: every notification reward is like every other.
  std::string GetDescriptor() const override { return {}; }
  /// Grantable only with coins to give.
  bool Validate() const override { return soft > 0; }
  /// Adds the coins of another notification reward; any other payload is logged and ignored.
  void Merge(const QelRewards::CustomRewardBase& other) override;
  /// The member "soft" as JSON text.
  std::string ToJson() const override;

  /// The JSON members, in order.
  static constexpr auto JsonFields() { return std::tuple{engine::json::Field("soft", &NotificationReward::soft)}; }

 private:
  int soft = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
