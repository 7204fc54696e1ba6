/*
 * Builds a league reward from a reward record by checking the source type first and then parsing
 * the record's text as JSON into a new shared object.
 */
#include "leagues/RewardMapper.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/json/Record.h"
#include "leagues/LeagueReward.h"

namespace Qelvane::Plugins::QelLeaderboard {

namespace {

constexpr int kLeagueRewardSource = 1;

}  // namespace

std::shared_ptr<QelRewards::CustomRewardBase> RewardMapper::Map(const QelRewards::RewardDTO& source) const {
  if (source.SourceType() != kLeagueRewardSource) return nullptr;
  engine::json::FromJsonResult<LeagueReward> reward = engine::json::FromJson<LeagueReward>(source.Reward());
  // A failed parse logs the record's id, the parser's error and the raw text, enough to find the
  // record again.
  if (!reward) {
    std::string message = "RewardMapper: reward ";
    message += source.GetId();
    message += " has an unreadable league reward (";
    message += reward.error;
    message += "): ";
    message += source.Reward();
    engine::Log::Error(message);
    return nullptr;
  }
  return std::make_shared<LeagueReward>(*reward.value);
}

}  // namespace Qelvane::Plugins::QelLeaderboard
