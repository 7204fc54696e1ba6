#pragma once

#include <memory>

#include "economy/CustomRewardBase.h"
#include "economy/RewardDTO.h"
#include "framework/utility/serialization/ObjectMapper.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// A reward record's payload: a league reward read from the "reward" text for source type 1, null for any other
/// source type and, with an error logged, for league reward text that does not read.
class RewardMapper final : public Utility::Serialization::ObjectMapper<QelRewards::RewardDTO,
                                                                      std::shared_ptr<QelRewards::CustomRewardBase>> {
 public:
  /// The payload of the record, or null.
  std::shared_ptr<QelRewards::CustomRewardBase> Map(const QelRewards::RewardDTO& source) const override;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
