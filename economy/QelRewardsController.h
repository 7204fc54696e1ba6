#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Qelvane::Plugins::QelRewards {

class CustomRewardBase;
class RewardDTO;

/// Keeps the backend's unclaimed rewards in the saved list "UnclaimedRewards", merges like rewards into one and
/// queues one reward popup per remaining reward on the main menu. All static.
class QelRewardsController {
 public:
  QelRewardsController() = delete;

  /// Appends each record whose source type and id the saved list does not hold yet.
  static void AddRewards(const std::vector<RewardDTO>& rewards);
  /// Whether the saved list holds any reward.
  static bool HasRewards();
  /// On the main menu (or with no panel open) merges the saved rewards and queues a popup for each one not queued
  /// in this run; elsewhere waits for the main menu panel to open.
  static void NotifyRewards();
  /// Removes the first saved reward with that id ("type:id"); grants nothing.
  static void ClaimReward(const std::string& rewardId);
  /// Queues a popup for a reward that never goes through the saved list (source type and id both rewardSource).
  static void QuickReward(int rewardSource, std::shared_ptr<CustomRewardBase> reward);
};

}  // namespace Qelvane::Plugins::QelRewards
