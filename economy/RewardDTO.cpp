/*
 * Gives a reward record two text forms: a short source key and its full JSON.
 */
#include "economy/RewardDTO.h"

namespace Qelvane::Plugins::QelRewards {

std::string RewardDTO::GetId() const { return std::to_string(sourceType) + ":" + std::to_string(sourceId); }

std::string RewardDTO::ToString() const { return engine::json::ToJson(*this); }

}  // namespace Qelvane::Plugins::QelRewards
