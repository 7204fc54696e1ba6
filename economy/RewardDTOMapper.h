#pragma once

#include "economy/RewardDTO.h"
#include "economy/RewardData.h"
#include "framework/utility/serialization/ObjectMapper.h"

namespace Qelvane::Plugins::QelRewards {

/// Reward record to reward: the source is copied and the payload is read by the registry's payload mapper
/// (null when the payload text does not read or its source has no payload).
class RewardDTOMapper final : public Utility::Serialization::ObjectMapper<RewardDTO, RewardData> {
 public:
  /// The reward of the record.
  RewardData Map(const RewardDTO& source) const override;
};

/// Reward to reward record: the source is copied and the payload is written as JSON text ("" without one).
class RewardDTOReverseMapper final : public Utility::Serialization::ObjectMapper<RewardData, RewardDTO> {
 public:
  /// The record of the reward.
  RewardDTO Map(const RewardData& source) const override;
};

}  // namespace Qelvane::Plugins::QelRewards
