#pragma once

#include "economy/RewardData.h"
#include "framework/navigation/models/PopupParams.h"

namespace Qelvane::Plugins::QelRewards {

/// A request for the reward popup "QelRewardPopup", showing one reward; it waits at the back of the popup queue,
/// behind the dimming background.
class QelRewardPopupParams : public QelNavigation::Models::PopupParams {
 public:
  /// The content type it opens.
  static constexpr const char* kContentType = "QelRewardPopup";

  /// A request showing the reward.
  explicit QelRewardPopupParams(RewardData reward)
      : PopupParams(kContentType, QelNavigation::Models::NavigationType::Queue, {}, false, true),
        reward_(std::move(reward)) {}

  /// The reward shown.
  const RewardData& Reward() const { return reward_; }

  /// Whether the reward is a record of the saved list, paid only when its claim finds the record; false for a
  /// reward shown once and never saved (a push reward).
  bool FromSavedList = true;

 private:
  RewardData reward_;
};

}  // namespace Qelvane::Plugins::QelRewards
