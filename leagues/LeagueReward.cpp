/*
 * Carries the coins earned by one rank in one board mode and presents them as pairs, a descriptor,
 * a validity check and JSON. Merging adds coins only.
 */
#include "leagues/LeagueReward.h"

#include "engine/base/Log.h"
#include "engine/json/Value.h"
#include "leagues/LeaderboardData.h"

namespace Qelvane::Plugins::QelLeaderboard {

std::vector<std::pair<std::string, int>> LeagueReward::Enumerate() const { return {{"soft", soft}}; }

std::string LeagueReward::GetDescriptor() const {
  // Coins are left out, so rewards of the same mode and rank give the same text whatever they pay.
  engine::json::Object pair;
  pair.Set("mode", engine::json::Value(mode));
  pair.Set("rank", engine::json::Value(rank));
  return engine::json::Dump(engine::json::Value(std::move(pair)));
}

bool LeagueReward::Validate() const {
  const bool knownMode = mode == static_cast<int>(LeaderboardModes::General) ||
                         mode == static_cast<int>(LeaderboardModes::Regional) ||
                         mode == static_cast<int>(LeaderboardModes::League);
  return knownMode && soft > 0;
}

void LeagueReward::Merge(const QelRewards::CustomRewardBase& other) {
  const auto* league = dynamic_cast<const LeagueReward*>(&other);
  if (league == nullptr) {
    engine::Log::Error("LeagueReward: only a league reward merges into a league reward; " + GetDescriptor() +
                       " is left as it was.");
    return;
  }
  // Mode and rank are not compared: 50 coins and 30 coins give 80, and matching the two rewards is
  // up to the caller.
  soft += league->soft;
}

std::string LeagueReward::ToJson() const { return engine::json::ToJson(*this); }

}  // namespace Qelvane::Plugins::QelLeaderboard
