/*
 * Converts rewards between the stored record and the in-memory form: the source numbers pass
 * straight through, while the payload goes from text to object by a mapper looked up in a registry
 * and back by its own ToJson.
 */
#include "economy/RewardDTOMapper.h"

#include <memory>
#include <string>

#include "economy/CustomRewardBase.h"
#include "engine/base/Log.h"
#include "framework/utility/serialization/QelTypeMapper.h"

namespace Qelvane::Plugins::QelRewards {

using Utility::Serialization::QelTypeMapper;

RewardData RewardDTOMapper::Map(const RewardDTO& source) const {
  auto payloadMapper = QelTypeMapper::GetMapper<RewardDTO, std::shared_ptr<CustomRewardBase>>();
  // A reward is still returned, so its source is kept; with a null payload its Validate gives
  // false.
  if (payloadMapper == nullptr) {
    engine::Log::Error("RewardDTOMapper: no payload mapper is registered; reward " + source.GetId() +
                       " has no payload.");
    return RewardData(source.SourceType(), source.SourceId(), nullptr);
  }
  return RewardData(source.SourceType(), source.SourceId(), payloadMapper->Map(source));
}

RewardDTO RewardDTOReverseMapper::Map(const RewardData& source) const {
  return RewardDTO(source.SourceType, source.SourceId, source.CustomReward ? source.CustomReward->ToJson() : "");
}

}  // namespace Qelvane::Plugins::QelRewards
