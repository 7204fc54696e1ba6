#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Qelvane::Plugins::QelRewards {

class CustomRewardBase;
class RewardDTO;

/// Keeps the backend's unclaimed rewards in the saved list "UnclaimedRewards", merges like rewards into one and
/// queues one reward popup per remaining reward on the main menu. The ids of rewards claimed or merged away are
/// kept in the saved list "TakenRewardIds", so that a reward the backend sends again is never paid twice. All
/// static.
class QelRewardsController {
 public:
  QelRewardsController() = delete;

  /// The newest taken ids kept; older ones are dropped first.
  static constexpr int kTakenRewardIdsLimit = 256;

  /// Appends each record whose source type and id the saved list does not hold yet and that was not taken.
  static void AddRewards(const std::vector<RewardDTO>& rewards);
  /// Whether the saved list holds any reward.
  static bool HasRewards();
  /// On the main menu (or with no panel open) merges the saved rewards and queues a popup for each one not queued
  /// in this run; elsewhere waits for the main menu panel to open.
  static void NotifyRewards();
  /// Removes the first saved reward with that id ("type:id") and marks the id taken; grants nothing. Answers
  /// whether a saved reward was removed, so the caller pays only then; the change is saved with the next save.
  static bool ClaimReward(const std::string& rewardId);
  /// The reward's popup closed without a claim: the reward stays saved and is queued again at the next
  /// notification.
  static void ReleaseReward(const std::string& rewardId);
  /// Queues a popup for a reward that never goes through the saved list (source type and id both rewardSource);
  /// a reward that does not validate is logged and refused.
  static void QuickReward(int rewardSource, std::shared_ptr<CustomRewardBase> reward);
  /// Forgets the ids of the queued popups and stops waiting for the main menu; the root calls it when it goes,
  /// with the scene that held those popups. The saved rewards stay.
  static void Dispose();
};

}  // namespace Qelvane::Plugins::QelRewards
