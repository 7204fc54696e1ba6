/*
 * Builds a reward, derives its source key and checks its payload.
 */
#include "economy/RewardData.h"

#include <utility>

#include "economy/CustomRewardBase.h"

namespace Qelvane::Plugins::QelRewards {

RewardData::RewardData(int sourceType, int sourceId, std::shared_ptr<CustomRewardBase> reward)
    : SourceType(sourceType), SourceId(sourceId), CustomReward(std::move(reward)) {}

std::string RewardData::GetId() const {
  std::string id = std::to_string(SourceType);
  id += ':';
  id += std::to_string(SourceId);
  return id;
}

// The null test comes first, so a reward without a payload gives false and is not called through a
// null pointer.
bool RewardData::Validate() const { return CustomReward != nullptr && CustomReward->Validate(); }

}  // namespace Qelvane::Plugins::QelRewards
