#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/PlayerProfile.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "framework/log/QelLog.h"
#include "framework/utility/ObservableList.h"
#include "leagues/Leaderboard.h"
#include "leagues/LeaderboardDTO.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeaderboardParams.h"
#include "leagues/RankingDTO.h"

namespace Qelvane::Plugins::QelLeaderboard {

/// The league client: keeps one board per leaderboard the backend assigned to the player, moves each through its
/// states as the backend answers, counts their league periods down, refreshes expired boards, marks rankings
/// stale, applies the player's score increases locally and hands the views ready-made parameters. A scene
/// component living for the whole run; its requests and timers are bound to it.
class QelLeaderboardController : public engine::Component {
 public:
  static constexpr const char* kRefreshRoutineKey = "QelLeaderboardController_RefreshLeaderboards_";
  static constexpr const char* UpdateRankingsRoutineKey = "UpdateRankingListsRoutine";
  static constexpr const char* IncreaseScoreRoutineKey = "IncreaseScoreRoutine";
  /// Seconds before a refresh of no ids that brought nothing is tried again.
  static constexpr float kEmptyRefreshRetry = 30.0f;

  QelLeaderboardController();
  ~QelLeaderboardController() override;

  /// Raised once the first collection was set.
  static engine::EventView<> Initialized();
  /// Raised when a board's league period ran out during play.
  static engine::EventView<Leaderboard&> LeaderboardExpired();
  /// Raised when a refresh brought boards.
  static engine::EventView<> LeaderboardsRefreshed();

  /// Whether a collection was set.
  virtual bool IsInitialized() const { return initialized_; }
  /// Hooks what the game needs; nothing here.
  virtual void Initialize() {}
  /// Takes the player's boards, then raises Initialized.
  virtual void SetLeaderboardCollection(const std::vector<LeaderboardDTO>& records);
  /// Undoes Initialize; nothing here.
  virtual void Dispose() {}

  /// The first board whose mode is mode, or null; valid while this controller lives.
  Leaderboard* GetLeaderboardByMode(uint32_t mode) const;
  /// That board's id, or -1.
  int GetLeaderboardIdByMode(uint32_t mode) const;
  /// The board with that id; otherwise logged, and a detached board in WaitingIdRefresh that changes nothing.
  std::shared_ptr<Leaderboard> GetLeaderboardById(int id) const;
  /// The boards in the order first created.
  const std::vector<std::shared_ptr<Leaderboard>>& Leaderboards() const { return leaderboards_; }

  /// One panel parameter set per id, in order.
  std::vector<LeaderboardParams> GetLeaderboardPanelParams(const std::vector<int>& ids) const;
  /// Asks the backend again for the player's boards (the stored ids, whatever is passed).
  void RefreshLeaderboards(const std::vector<int>& ids);
  /// Fetches the rankings of the boards that need one.
  void UpdateRankingList(const std::vector<int>& ids);
  /// Adds league score to the boards; a call while an increase is in flight is added up and sent after it.
  void IncreaseScore(int deltaScore, const Utility::ObservableList<int>& ids);
  void IncreaseScore(int deltaScore, const std::vector<int>& ids);
  /// Adds the delta to the player's score in the board's local ranking and sorts it.
  void IncreaseScoreLocal(Leaderboard& board, int delta, int64_t playerId);
  /// Brings the boards up to date and calls back once with their panel parameters; never for no ids.
  void GetRankingLists(std::function<void(std::vector<LeaderboardParams>)> callback, int scoreChange,
                       const std::vector<int>& ids);
  /// DoAfterUpdateTry on that board.
  void GetRankingListInternal(int id, Leaderboard::UpdateTryCallback callback);
  /// Runs the action now when initialised, else once on Initialized.
  void DoAfterInitialized(std::function<void()> action);
  /// A row of the views: id, name, rank and score.
  virtual std::shared_ptr<LeaderboardEntryParams> GetLeaderboardEntryParam(
      const Leaderboard& board, const Game::Scripts::Models::PlayerProfile& profile) const;
  /// The coins a rank earns; 0 here.
  virtual uint32_t GetReward(const Leaderboard& board, int ranking) const;

 protected:
  void OnUpdate() override;

  virtual void InitializeLeaderboards(const std::vector<LeaderboardDTO>& records);
  virtual void OnUpdateRankingList(const std::optional<std::vector<RankingDTO>>& rankings,
                                   const std::vector<int>& ids);
  virtual void OnIncreaseScore(const std::optional<std::vector<IncreaseScoreRankingDTO>>& rankings,
                               const std::vector<int>& ids);
  virtual void OnRefreshLeaderboards(const std::optional<std::vector<LeaderboardDTO>>& records,
                                     const std::vector<int>& ids);
  virtual void OnLeaderboardInitiallyExpired(int leaderboardId);

 private:
  struct IncreaseInFlight {
    int delta = 0;
    std::vector<std::shared_ptr<Leaderboard>> picked;
  };

  std::shared_ptr<Leaderboard> AddLeaderboard();
  void StoreLeagueIndex(const Leaderboard& board) const;
  void SettleStoppedRequests();
  void SendQueuedWhenFree();

  static QelLog::QelLog& Log();

  std::vector<std::shared_ptr<Leaderboard>> leaderboards_;
  std::vector<LeaderboardData> leaderboardData_;
  bool initialized_ = false;
  std::vector<engine::Subscription> expirySubscriptions_;
  // What the running requests set to Pending, so a refresh that stops them can settle those boards.
  std::vector<std::shared_ptr<Leaderboard>> rankingInFlight_;
  std::optional<IncreaseInFlight> increaseInFlight_;
  // Calls made while a request of their kind ran, sent once it ends.
  std::vector<int> queuedRankingIds_;
  int queuedDelta_ = 0;
  std::vector<int> queuedIncreaseIds_;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
