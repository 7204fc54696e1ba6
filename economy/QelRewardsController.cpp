/*
 * Carries backend rewards from the saved list to their popups and out again. AddRewards stores new
 * records, NotifyRewards rewrites the list with like rewards merged and queues popups, and
 * ClaimReward removes a record and remembers its id as taken. Two id lists steer this: the saved
 * taken ids keep out records sent again, while the pending ids, held only in memory, prevent a
 * second popup for the same reward.
 */
#include "economy/QelRewardsController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/models/QelPlayerData.h"
#include "economy/CustomRewardBase.h"
#include "economy/QelRewardPopupParams.h"
#include "economy/RewardDTO.h"
#include "economy/RewardData.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "framework/log/QelLog.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "framework/utility/ObservableList.h"
#include "framework/utility/serialization/QelTypeMapper.h"

namespace Qelvane::Plugins::QelRewards {
namespace {

using Models::QelPlayerData;
using Utility::Serialization::ObjectMapper;
using Utility::Serialization::QelTypeMapper;

struct ControllerState {
  // Ids of saved rewards whose popup is queued or open. They are not saved, so after a restart
  // each saved reward gets a popup again.
  std::vector<std::string> pendingRewardIds;
  // Engaged only while a notification waits for the main menu panel.
  std::optional<engine::Subscription> panelOpened;
  QelLog::QelLog log{"QelRewardsController", QelLog::DebugLevels::Info};
};

ControllerState& State() {
  static ControllerState state;
  return state;
}

bool IsPending(const std::string& id) {
  const auto& pending = State().pendingRewardIds;
  return std::find(pending.begin(), pending.end(), id) != pending.end();
}

// New ids go to the back and the limit trims from the front: a 257th id pushes out taken[0]. An id
// already listed keeps its old place.
void MarkTaken(const std::string& id) {
  auto& taken = QelPlayerData::TakenRewardIds();
  if (taken.Contains(id)) return;
  taken.Add(id);
  while (taken.Count() > QelRewardsController::kTakenRewardIdsLimit) taken.Remove(taken[0]);
}

// The saved rewards with like ones merged; the ids of the records merged into another go to mergedAway. A reward
// whose popup is queued takes nothing in: its popup shows and pays what it held when queued.
std::vector<RewardData> ExtractAndMergeRewards(const ObjectMapper<RewardDTO, RewardData>& mapper,
                                               std::vector<std::string>& mergedAway) {
  std::vector<RewardData> merged;
  for (const RewardDTO& record : QelPlayerData::UnclaimedRewards()) {
    RewardData reward = mapper.Map(record);
    // Skipping the record is what deletes it, because NotifyRewardsAsPack clears the saved list
    // and writes back only what is returned here. Its id is not marked taken, so AddRewards would
    // accept it again.
    if (!reward.Validate()) {
      engine::Log::Warning("The saved reward " + record.GetId() +
                           " has no payload that can be granted; it is dropped.");
      continue;
    }
    // The earliest like entry survives under its own id. If "1:7" and "1:8" have equal descriptors
    // and neither is pending, "1:8" is merged into "1:7" and only "1:8" lands in mergedAway.
    auto like = std::find_if(merged.begin(), merged.end(), [&](const RewardData& entry) {
      return !IsPending(entry.GetId()) && entry.CustomReward->GetDescriptor() == reward.CustomReward->GetDescriptor();
    });
    if (like != merged.end()) {
      like->CustomReward->Merge(*reward.CustomReward);
      mergedAway.push_back(reward.GetId());
    } else {
      merged.push_back(std::move(reward));
    }
  }
  return merged;
}

// Opens the popup through the popup manager's queue; false when there is none to take it.
bool QueuePopup(const RewardData& reward, bool fromSavedList) {
  auto* popups = QelNavigation::Nav::Popup();
  if (popups == nullptr) {
    engine::Log::Error("No popup manager to show the reward " + reward.GetId() + "; it stays saved for later.");
    return false;
  }
  auto params = std::make_shared<QelRewardPopupParams>(reward);
  params->FromSavedList = fromSavedList;
  popups->Register(params);
  return true;
}

void NotifyRewardsAsPack(const std::vector<RewardData>& rewards, const std::vector<std::string>& mergedAway,
                         const ObjectMapper<RewardData, RewardDTO>& reverse) {
  ControllerState& state = State();
  state.log.Debug("Begin notify: " + std::to_string(rewards.size()) + " rewards");
  // The merged list and the ids merged away change together, so one save holds both.
  QelPlayerData::UnclaimedRewards().Clear();
  // These records are no longer in the saved list, so the taken list alone stops AddRewards from
  // storing them again.
  for (const std::string& id : mergedAway) MarkTaken(id);
  for (const RewardData& reward : rewards) {
    const std::string id = reward.GetId();
    QelPlayerData::UnclaimedRewards().Add(reverse.Map(reward));
    state.log.Debug("Request to notify with popup => reward id: " + id);
    // The record was written back above in any case; only the second popup is skipped.
    if (IsPending(id)) continue;
    state.log.Debug("Not pending, notify reward: " + id);
    // The id becomes pending only if the popup was really queued, so without a popup manager the
    // next notification tries again.
    if (QueuePopup(reward, true)) state.pendingRewardIds.push_back(id);
  }
}

void Notify() {
  if (!QelRewardsController::HasRewards()) return;
  auto mapper = QelTypeMapper::GetMapper<RewardDTO, RewardData>();
  auto reverse = QelTypeMapper::GetMapper<RewardData, RewardDTO>();
  // Both directions are checked before anything changes: the list is cleared and refilled through
  // the reverse mapper, so a missing one must stop the run here.
  if (mapper == nullptr || reverse == nullptr) {
    engine::Log::Error("The reward mappers are not registered; the saved rewards wait untouched.");
    return;
  }
  std::vector<std::string> mergedAway;
  std::vector<RewardData> rewards = ExtractAndMergeRewards(*mapper, mergedAway);
  NotifyRewardsAsPack(rewards, mergedAway, *reverse);
}

}  // namespace

void QelRewardsController::AddRewards(const std::vector<RewardDTO>& rewards) {
  auto& saved = QelPlayerData::UnclaimedRewards();
  const auto& taken = QelPlayerData::TakenRewardIds();
  for (const RewardDTO& record : rewards) {
    // The search covers records added earlier in this loop, so a duplicate within one batch is
    // also stored once.
    bool known = std::any_of(saved.begin(), saved.end(), [&](const RewardDTO& held) {
      return held.SourceType() == record.SourceType() && held.SourceId() == record.SourceId();
    });
    if (known) continue;
    if (taken.Contains(record.GetId())) {
      State().log.Info("The reward " + record.GetId() + " was taken already; it is not added again.");
      continue;
    }
    saved.Add(record);
  }
}

bool QelRewardsController::HasRewards() { return QelPlayerData::UnclaimedRewards().Count() > 0; }

void QelRewardsController::NotifyRewards() {
  auto* panels = QelNavigation::Nav::Panel();
  if (panels == nullptr || panels->ActiveView() == nullptr ||
      panels->CompareActiveContentType(QelNavigation::Nav::kMainMenuPanel)) {
    Notify();
    return;
  }
  ControllerState& state = State();
  // One subscription is enough for several calls, since Notify reads the whole saved list when it
  // finally runs.
  if (state.panelOpened) return;
  state.panelOpened = panels->Opened().Subscribe([](std::string contentType) {
    if (contentType != QelNavigation::Nav::kMainMenuPanel) return;
    // Moved out first: dropping the token inside its own handler is safe, the event runs over a snapshot.
    std::optional<engine::Subscription> token = std::move(State().panelOpened);
    // A moved-from optional still counts as engaged; without this reset the check in NotifyRewards
    // would see a wait that is over and never subscribe again.
    State().panelOpened.reset();
    Notify();
  });
}

bool QelRewardsController::ClaimReward(const std::string& rewardId) {
  auto& saved = QelPlayerData::UnclaimedRewards();
  auto found = std::find_if(saved.begin(), saved.end(), [&](const RewardDTO& held) { return held.GetId() == rewardId; });
  if (found == saved.end()) return false;
  // Copied first, so that the value handed to Remove does not refer to the element being removed.
  RewardDTO claimed = *found;
  saved.Remove(claimed);
  MarkTaken(rewardId);
  ReleaseReward(rewardId);
  return true;
}

// Also reached from a popup closing unclaimed. An id that is not pending changes nothing.
void QelRewardsController::ReleaseReward(const std::string& rewardId) {
  auto& pending = State().pendingRewardIds;
  pending.erase(std::remove(pending.begin(), pending.end(), rewardId), pending.end());
}

void QelRewardsController::QuickReward(int rewardSource, std::shared_ptr<CustomRewardBase> reward) {
  // Source type and id are the same number, so a rewardSource of 5 gives the id "5:5".
  RewardData data(rewardSource, rewardSource, std::move(reward));
  if (!data.Validate()) {
    engine::Log::Error("A quick reward without a valid payload was refused; no popup is shown.");
    return;
  }
  // The id is not added to the pending ones, which track saved rewards only, and the false flag
  // tells the popup that there is no record to claim.
  QueuePopup(data, false);
}

void QelRewardsController::Dispose() {
  // With the pending ids gone, the next notification queues a popup for each saved reward again.
  State().pendingRewardIds.clear();
  State().panelOpened.reset();
}

}  // namespace Qelvane::Plugins::QelRewards
