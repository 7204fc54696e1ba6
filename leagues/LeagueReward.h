#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/CustomRewardBase.h"
#include "engine/json/Record.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The coins of a finished league: which board mode and rank earned them. Rewards of the same mode and rank
/// merge into one.
class LeagueReward final : public QelRewards::CustomRewardBase {
 public:
  LeagueReward() = default;
  /// A reward of soft coins for a rank in a board of the given mode.
  LeagueReward(int mode, int rank, int soft) : mode(mode), rank(rank), soft(soft) {}

  /// A LeaderboardModes value.
  int Mode() const { return mode; }
  /// The rank that earned it.
  int Rank() const { return rank; }
  /// The coins it grants.
  int Coin() const { return soft; }
  /// Writes Coin.
  void SetCoin(int value) { soft = value; }

  /// One pair ("soft", coins).
  std::vector<std::pair<std::string, int>> Enumerate() const override;
  /// The JSON text of mode and rank.
  std::string GetDescriptor() const override;
  /// A known board mode and more than 0 coins.
  bool Validate() const override;
  /// Adds the coins of another league reward; any other payload is logged and ignored.
  void Merge(const QelRewards::CustomRewardBase& other) override;
  /// The members "mode", "rank" and "soft" as JSON text.
  std::string ToJson() const override;

  /// The JSON members, in order.
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("mode", &LeagueReward::mode), Field("rank", &LeagueReward::rank),
                      Field("soft", &LeagueReward::soft)};
  }

 private:
  int mode = 0;
  int rank = 0;
  int soft = 0;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
