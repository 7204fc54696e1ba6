#pragma once

#include <memory>
#include <string>

namespace Qelvane::Plugins::QelRewards {

class CustomRewardBase;

/// A reward in memory: where it came from and its payload, shared with whoever shows or grants it.
class RewardData {
 public:
  /// A reward of the given source; reward may be null for a payload that could not be read.
  RewardData(int sourceType, int sourceId, std::shared_ptr<CustomRewardBase> reward);

  /// Kind of source: 1 a league reward, 0 a push-notification reward.
  int SourceType = 0;
  /// The source's id within its kind.
  int SourceId = 0;
  /// The payload; null when it could not be read.
  std::shared_ptr<CustomRewardBase> CustomReward;

  /// The source type and id joined by ":", e.g. "1:42".
  std::string GetId() const;
  /// Whether it has a payload and the payload can be granted.
  bool Validate() const;
};

}  // namespace Qelvane::Plugins::QelRewards
