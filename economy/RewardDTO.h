#pragma once

#include <string>
#include <tuple>

#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelRewards {

/// A reward record as the backend sends it and the save keeps it, members by these names.
class RewardDTO {
 public:
  RewardDTO() = default;
  /// A record of the given source and payload text.
  RewardDTO(int sourceType, int sourceId, std::string reward)
      : sourceType(sourceType), sourceId(sourceId), reward(std::move(reward)) {}

  /// Kind of source: 1 a league reward, 0 a push-notification reward.
  int SourceType() const { return sourceType; }
  /// The source's id within its kind.
  int SourceId() const { return sourceId; }
  /// JSON text of the reward's payload.
  const std::string& Reward() const { return reward; }

  /// The source type and id joined by ":", e.g. "1:42".
  std::string GetId() const;
  /// The record's JSON text.
  std::string ToString() const;

  /// Equal when all three members are.
  friend bool operator==(const RewardDTO&, const RewardDTO&) = default;

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    return std::tuple{engine::json::Field("sourceType", &RewardDTO::sourceType),
                      engine::json::Field("sourceId", &RewardDTO::sourceId),
                      engine::json::Field("reward", &RewardDTO::reward)};
  }

 private:
  int sourceType = 0;
  int sourceId = 0;
  std::string reward;
};

}  // namespace Qelvane::Plugins::QelRewards
