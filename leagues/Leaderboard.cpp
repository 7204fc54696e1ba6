/*
 * Keeps one board's definition, ranking and state together and drives the changes between them.
 * New definitions and rankings come in through the two update methods, which end in SetState where
 * the state has to change; it tells the listeners first and then the callers parked by
 * DoAfterUpdateTry. Two keyed timers surround this: the freshness timer started here, and a retry
 * timer that is only stopped here.
 */
#include "leagues/Leaderboard.h"

#include <utility>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "framework/coroutine/CoroutineController.h"

namespace Qelvane::Plugins::QelLeaderboard {

using QelCoroutine::CoroutineController;

Leaderboard::Leaderboard(engine::Handle owner) : owner_(owner) {}

void Leaderboard::SetState(LeaderboardState state) {
  // The state is stored before the event is raised, so a listener that asks State() sees the new
  // value. Pending keeps the callbacks parked, because the try they wait for is still under way.
  state_ = state;
  stateChanged_.Raise(data_.Id, state);
  if (state == LeaderboardState::Pending || waiting_.empty()) return;
  // A callback may wait again; it waits for a later change.
  std::vector<UpdateTryCallback> answered = std::exchange(waiting_, {});
  for (UpdateTryCallback& callback : answered) callback(state);
}

bool Leaderboard::Ready() const {
  return state_ == LeaderboardState::Updated || state_ == LeaderboardState::UpdatedWithNoChange;
}

int Leaderboard::PlayerPreviousRank() const { return rankingData_ ? rankingData_->PreviousRank : 0; }

std::string Leaderboard::ExpireLeaderboardRankingDataKey() const {
  return "ExpireLeaderboardRankingData_" + std::to_string(data_.Mode);
}

std::string Leaderboard::RefreshExpiredLeaderboardKey() const {
  return "RefreshExpiredLeaderboardRoutine" + std::to_string(data_.Id);
}

void Leaderboard::UpdateLeaderboard(LeaderboardData data) {
  // The key is built from data_.Id, so the old timer must be stopped before data_ is replaced;
  // afterwards the key could name another board's timer.
  if (CoroutineController::IsCoroutineRunning(RefreshExpiredLeaderboardKey()))
    CoroutineController::StopCoroutine(RefreshExpiredLeaderboardKey());
  data_ = std::move(data);
  RemainingSeconds = (data_.ExpiresOn - QelGameMaster::QelGm::ServerTimeNow()).TotalSeconds();
  if (IsExpired(data_.ExpiresOn)) {
    SetState(LeaderboardState::Expired);
    initiallyExpired_.Raise(data_.Id);
  } else if (state_ == LeaderboardState::WaitingIdRefresh) {
    // A definition that is still running ends the wait for a new id, which also answers the parked
    // callbacks with NotInitialized.
    SetState(LeaderboardState::NotInitialized);
  }
}

void Leaderboard::UpdateRanking(LeaderboardRankingData ranking) {
  rankingData_ = std::move(ranking);
  const std::string key = ExpireLeaderboardRankingDataKey();
  // A second ranking restarts the freshness time, so the earlier timer cannot mark the newer
  // ranking as stale.
  if (CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
  SetState(LeaderboardState::Updated);
  // The timer holds only a weak pointer, so it does not keep a discarded board alive.
  std::weak_ptr<Leaderboard> self = weak_from_this();
  CoroutineController::DoAfterGivenTime(
      owner_, Game::Scripts::Models::GameConfig::Instance().LeaderboardDataExpireDuration,
      [self] {
        std::shared_ptr<Leaderboard> board = self.lock();
        if (!board) return;
        const LeaderboardState state = board->State();
        // Only a finished try can go stale. A board that has meanwhile become Pending, Expired or
        // WaitingIdRefresh keeps that state.
        if (state != LeaderboardState::UpdateFailed && state != LeaderboardState::Updated &&
            state != LeaderboardState::UpdatedWithNoChange)
          return;
        board->log_.Error("ToBeUPDATED!!!!!!");
        board->SetState(LeaderboardState::ToBeUpdated);
      },
      key, true, true);
}

int Leaderboard::GetPlayerIndexById(int64_t playerId) const {
  if (!rankingData_) {
    log_.Debug("Ranking data doesn't initialized");
    return -1;
  }
  const auto& players = rankingData_->Players;
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].PlayerID() == playerId) return static_cast<int>(i);
  return -1;
}

void Leaderboard::DoAfterUpdateTry(UpdateTryCallback callback) {
  if (state_ == LeaderboardState::Pending || state_ == LeaderboardState::WaitingIdRefresh) {
    waiting_.push_back(std::move(callback));
    return;
  }
  callback(state_);
}

bool Leaderboard::IsExpired(engine::DateTime date) {
  // The comparison is strict: a date equal to the server's now has not expired yet.
  return (date - QelGameMaster::QelGm::ServerTimeNow()).TotalSeconds() < 0.0;
}

}  // namespace Qelvane::Plugins::QelLeaderboard
