#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "framework/log/QelLog.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeaderboardRankingData.h"
#include "leagues/LeaderboardState.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// One leaderboard the backend assigned to the player: its definition, its latest ranking, the seconds left in
/// its league period and its state. Made and owned by the league client; its timers run only while the client
/// (the owner handle) lives.
class Leaderboard : public std::enable_shared_from_this<Leaderboard> {
 public:
  using UpdateTryCallback = std::function<void(LeaderboardState)>;

  /// A board with zeroed data and no ranking, in NotInitialized; timers are bound to owner.
  explicit Leaderboard(engine::Handle owner = {});

  /// The board's definition.
  const LeaderboardData& Data() const { return data_; }
  /// The latest ranking; empty until one arrived.
  const std::optional<LeaderboardRankingData>& RankingData() const { return rankingData_; }
  /// The latest ranking, for a local increase.
  std::optional<LeaderboardRankingData>& MutableRankingData() { return rankingData_; }

  /// Seconds until the league period ends, counted down every frame.
  double RemainingSeconds = 0.0;

  LeaderboardState State() const { return state_; }
  /// Raises StateChanged, also when the value does not change, and answers the waiting update tries.
  void SetState(LeaderboardState state);

  int LeaderboardId() const { return data_.Id; }
  /// Updated or UpdatedWithNoChange.
  bool Ready() const;
  /// The player's rank before the last score increase; 0 without a ranking.
  int PlayerPreviousRank() const;
  /// The ranking freshness timer's key; one per mode.
  std::string ExpireLeaderboardRankingDataKey() const;
  /// The retry timer's key of the board's current id.
  std::string RefreshExpiredLeaderboardKey() const;

  /// Raised on every assignment of the state.
  engine::EventView<int, LeaderboardState> StateChanged() { return engine::EventView(stateChanged_); }
  /// Raised when new data arrives already expired.
  engine::EventView<int> InitiallyExpired() { return engine::EventView(initiallyExpired_); }

  /// Takes a new definition; already expired data makes the board Expired.
  void UpdateLeaderboard(LeaderboardData data);
  /// Takes a new ranking: Updated, and stale again after the freshness time.
  void UpdateRanking(LeaderboardRankingData ranking);
  /// The index of the player in the ranking; -1 when absent or without a ranking.
  int GetPlayerIndexById(int64_t playerId) const;
  /// Calls back at once unless Pending or WaitingIdRefresh; then at the first later state that is not Pending.
  void DoAfterUpdateTry(UpdateTryCallback callback);

  /// Whether the date lies before the server's now.
  static bool IsExpired(engine::DateTime date);

 private:
  engine::Handle owner_;
  LeaderboardData data_;
  std::optional<LeaderboardRankingData> rankingData_;
  LeaderboardState state_ = LeaderboardState::NotInitialized;
  std::vector<UpdateTryCallback> waiting_;
  engine::Event<int, LeaderboardState> stateChanged_;
  engine::Event<int> initiallyExpired_;
  QelLog::QelLog log_{"Leaderboard", QelLog::DebugLevels::Debug};
};

}  // namespace Qelvane::Plugins::QelLeaderboard
