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
using Utility::Serialization::QelTypeMapper;

struct ControllerState {
  std::vector<std::string> pendingRewardIds;
  std::optional<engine::Subscription> panelOpened;
  QelLog::QelLog log{"QelRewardsController", QelLog::DebugLevels::Info};
};

ControllerState& State() {
  static ControllerState state;
  return state;
}

std::vector<RewardData> ExtractAndMergeRewards() {
  std::vector<RewardData> merged;
  auto mapper = QelTypeMapper::GetMapper<RewardDTO, RewardData>();
  if (mapper == nullptr) return merged;
  for (const RewardDTO& record : QelPlayerData::UnclaimedRewards()) {
    RewardData reward = mapper->Map(record);
    if (!reward.Validate()) continue;
    auto like = std::find_if(merged.begin(), merged.end(), [&](const RewardData& entry) {
      return entry.CustomReward->GetDescriptor() == reward.CustomReward->GetDescriptor();
    });
    if (like != merged.end()) {
      like->CustomReward->Merge(*reward.CustomReward);
    } else {
      merged.push_back(std::move(reward));
    }
  }
  return merged;
}

// Opens the popup through the popup manager's queue; false when there is none to take it.
bool QueuePopup(const RewardData& reward) {
  auto* popups = QelNavigation::Nav::Popup();
  if (popups == nullptr) {
    engine::Log::Error("No popup manager to show the reward " + reward.GetId() + "; it stays saved for later.");
    return false;
  }
  popups->Register(std::make_shared<QelRewardPopupParams>(reward));
  return true;
}

void NotifyRewardsAsPack(const std::vector<RewardData>& rewards) {
  ControllerState& state = State();
  auto reverse = QelTypeMapper::GetMapper<RewardData, RewardDTO>();
  state.log.Debug("Begin notify: " + std::to_string(rewards.size()) + " rewards");
  QelPlayerData::UnclaimedRewards().Clear();
  for (const RewardData& reward : rewards) {
    const std::string id = reward.GetId();
    if (reverse != nullptr) QelPlayerData::UnclaimedRewards().Add(reverse->Map(reward));
    state.log.Debug("Request to notify with popup => reward id: " + id);
    if (std::find(state.pendingRewardIds.begin(), state.pendingRewardIds.end(), id) != state.pendingRewardIds.end())
      continue;
    state.log.Debug("Not pending, notify reward: " + id);
    if (QueuePopup(reward)) state.pendingRewardIds.push_back(id);
  }
}

void Notify() {
  if (QelRewardsController::HasRewards()) NotifyRewardsAsPack(ExtractAndMergeRewards());
}

}  // namespace

void QelRewardsController::AddRewards(const std::vector<RewardDTO>& rewards) {
  auto& saved = QelPlayerData::UnclaimedRewards();
  for (const RewardDTO& record : rewards) {
    bool known = std::any_of(saved.begin(), saved.end(), [&](const RewardDTO& held) {
      return held.SourceType() == record.SourceType() && held.SourceId() == record.SourceId();
    });
    if (!known) saved.Add(record);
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
  if (state.panelOpened) return;
  state.panelOpened = panels->Opened().Subscribe([](std::string contentType) {
    if (contentType != QelNavigation::Nav::kMainMenuPanel) return;
    // Moved out first: dropping the token inside its own handler is safe, the event runs over a snapshot.
    std::optional<engine::Subscription> token = std::move(State().panelOpened);
    State().panelOpened.reset();
    Notify();
  });
}

void QelRewardsController::ClaimReward(const std::string& rewardId) {
  auto& saved = QelPlayerData::UnclaimedRewards();
  auto found = std::find_if(saved.begin(), saved.end(), [&](const RewardDTO& held) { return held.GetId() == rewardId; });
  if (found == saved.end()) return;
  RewardDTO claimed = *found;
  saved.Remove(claimed);
  auto& pending = State().pendingRewardIds;
  pending.erase(std::remove(pending.begin(), pending.end(), rewardId), pending.end());
}

void QelRewardsController::QuickReward(int rewardSource, std::shared_ptr<CustomRewardBase> reward) {
  QueuePopup(RewardData(rewardSource, rewardSource, std::move(reward)));
}

}  // namespace Qelvane::Plugins::QelRewards
