/*
 * Keeps the player's leaderboards in step with the backend and turns them into parameters for the
 * views. A refresh reply creates or updates boards by mode and rewrites the id list in
 * QelPlayerData, from which later refreshes take their ids. Ranking fetches and score increases
 * run under one fixed coroutine key per kind; calls made meanwhile are merged into queues, which
 * SendQueuedWhenFree empties once the key is free. A request sets its boards to Pending, and the
 * handler of its answer has to move them on, with or without data. OnUpdate counts the boards down
 * and starts a refresh on expiry.
 */
#include "leagues/QelLeaderboardController.h"

#include <algorithm>
#include <utility>

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/models/PlayerData.h"
#include "core/models/QelPlayerData.h"
#include "engine/core/Time.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeaderboardSort.h"
#include "leagues/QelGmLeaderboard.h"

namespace Qelvane::Plugins::QelLeaderboard {
namespace {

using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::PlayerProfile;
using Models::QelPlayerData;
using QelCoroutine::CoroutineController;
using QelGameMaster::QelGm;
using Utility::Serialization::QelTypeMapper;

struct ControllerEvents {
  engine::Event<> initialized;
  engine::Event<Leaderboard&> leaderboardExpired;
  engine::Event<> leaderboardsRefreshed;
};

// The events live in a function static, built on first use and shared by every controller, so
// listeners can subscribe through the static accessors before a controller exists.
ControllerEvents& Events() {
  static ControllerEvents events;
  return events;
}

// Returns a pointer into the caller's vector, valid only while that vector is neither changed nor
// destroyed. The first of several records with the id wins; null means the reply did not mention
// the board.
template <typename Record>
const Record* FindRecord(const std::vector<Record>& records, int id) {
  auto found = std::find_if(records.begin(), records.end(), [id](const Record& r) { return r.LeaderBoardId() == id; });
  return found == records.end() ? nullptr : &*found;
}

// Both outcomes are states UpdateRankingList picks up, so a failed board is fetched again at the
// next call. A board that already holds a ranking keeps it and becomes UpdateFailed; one without
// goes back to NotInitialized.
void SettleFailedRanking(Leaderboard& board) {
  board.SetState(board.RankingData() ? LeaderboardState::UpdateFailed : LeaderboardState::NotInitialized);
}

// Keeps the order and adds no id twice: {3, 7} with {7, 9} gives {3, 7, 9}.
void AddMissing(std::vector<int>& into, const std::vector<int>& ids) {
  for (int id : ids)
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}

}  // namespace

QelLeaderboardController::QelLeaderboardController() = default;
QelLeaderboardController::~QelLeaderboardController() = default;

engine::EventView<> QelLeaderboardController::Initialized() { return engine::EventView(Events().initialized); }
engine::EventView<Leaderboard&> QelLeaderboardController::LeaderboardExpired() {
  return engine::EventView(Events().leaderboardExpired);
}
engine::EventView<> QelLeaderboardController::LeaderboardsRefreshed() {
  return engine::EventView(Events().leaderboardsRefreshed);
}

QelLog::QelLog& QelLeaderboardController::Log() {
  static QelLog::QelLog log("QelLeaderboardController", QelLog::DebugLevels::Debug);
  return log;
}

Leaderboard* QelLeaderboardController::GetLeaderboardByMode(uint32_t mode) const {
  for (const auto& leaderboard : leaderboards_)
    if (leaderboard->Data().Mode == mode) return leaderboard.get();
  return nullptr;
}

int QelLeaderboardController::GetLeaderboardIdByMode(uint32_t mode) const {
  const Leaderboard* board = GetLeaderboardByMode(mode);
  return board != nullptr ? board->LeaderboardId() : -1;
}

std::shared_ptr<Leaderboard> QelLeaderboardController::GetLeaderboardById(int id) const {
  for (const auto& leaderboard : leaderboards_)
    if (leaderboard->LeaderboardId() == id) return leaderboard;
  // An unknown id gets a stand-alone board that is not added to leaderboards_. UpdateRankingList
  // and IncreaseScore skip WaitingIdRefresh, so the id never gets into a request, and
  // GetLeaderboardPanelParams leaves its set not ready. Callers can therefore use the result
  // without a null check.
  Log().Error("Leaderboard " + std::to_string(id) + " does not exits!!");
  auto detached = std::make_shared<Leaderboard>();
  detached->MutableRankingData() = LeaderboardRankingData{};
  detached->SetState(LeaderboardState::WaitingIdRefresh);
  return detached;
}

std::shared_ptr<Leaderboard> QelLeaderboardController::AddLeaderboard() {
  auto board = std::make_shared<Leaderboard>(GetHandle());
  // Subscribed before the callers hand the board its data, so an InitiallyExpired raised during
  // that first UpdateLeaderboard is heard. The subscription is stored for as long as the
  // controller lives.
  expirySubscriptions_.push_back(
      board->InitiallyExpired().Subscribe(GetHandle(), [this](int id) { OnLeaderboardInitiallyExpired(id); }));
  leaderboards_.push_back(board);
  return board;
}

void QelLeaderboardController::SetLeaderboardCollection(const std::vector<LeaderboardDTO>& records) {
  InitializeLeaderboards(records);
  // The flag goes up before the event, so a listener that calls DoAfterInitialized or
  // RefreshLeaderboards from its handler already finds the controller initialised.
  initialized_ = true;
  Events().initialized.Raise();
}

// Boards are appended, not replaced, so leaderboards_ should be empty on entry, as
// OnRefreshLeaderboards checks before it comes here.
void QelLeaderboardController::InitializeLeaderboards(const std::vector<LeaderboardDTO>& records) {
  auto mapper = QelTypeMapper::GetMapper<LeaderboardDTO, LeaderboardData>();
  leaderboardData_.clear();
  QelPlayerData::LeagueIds().Clear();
  for (const LeaderboardDTO& record : records) {
    LeaderboardData data = mapper->Map(record);
    // The copy and the id are taken first, because data is moved into the board at the end of the
    // pass.
    leaderboardData_.push_back(data);
    QelPlayerData::LeagueIds().Add(data.Id);
    std::shared_ptr<Leaderboard> board = AddLeaderboard();
    board->UpdateLeaderboard(std::move(data));
  }
  std::vector<int> ids;
  for (const LeaderboardData& data : leaderboardData_) ids.push_back(data.Id);
  // Put off so that the caller can finish first: Initialized is raised before the fetch, and when
  // the collection comes from a refresh, a fetch started right here would be stopped again by
  // SettleStoppedRequests.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(), [this, ids] { UpdateRankingList(ids); }, std::nullopt, true);
}

void QelLeaderboardController::DoAfterInitialized(std::function<void()> action) {
  if (initialized_) {
    action();
    return;
  }
  // Kept for good: the action runs once, at the first collection.
  auto pending = std::make_shared<std::optional<engine::Subscription>>();
  *pending = Initialized().Subscribe(GetHandle(), [pending, action = std::move(action)] {
    // The holder is emptied before the action runs, so if the action itself leads to another
    // Initialized, this handler finds no value and returns.
    if (!pending->has_value()) return;
    pending->reset();
    action();
  });
}

// Ids 12 and 15 give a key ending in "12_15_", so a second refresh of the same ids is dropped
// while the first runs, whereas a changed id list may start its own. Before initialisation the key
// has no ids.
void QelLeaderboardController::RefreshLeaderboards(const std::vector<int>&) {
  std::string key = kRefreshRoutineKey;
  const std::vector<int> ids = QelPlayerData::LeagueIds().Items();
  if (initialized_) {
    for (int id : ids) {
      std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
      // Done before the running check, so a board that expires during a refresh of the same ids
      // joins it and is settled by its answer.
      if (board->State() == LeaderboardState::Expired) board->SetState(LeaderboardState::WaitingIdRefresh);
      key += std::to_string(id) + "_";
    }
  }
  if (CoroutineController::IsCoroutineRunning(key)) return;
  QelGmLeaderboard* module = QelGm::Leaderboard();
  if (module == nullptr) {
    OnRefreshLeaderboards(std::nullopt, ids);
    return;
  }
  CoroutineController::StartCoroutine(
      GetHandle(),
      module->RefreshLeaderboardData(
          [this, ids](std::optional<std::vector<LeaderboardDTO>> records) { OnRefreshLeaderboards(records, ids); },
          ids),
      key);
}

void QelLeaderboardController::OnRefreshLeaderboards(const std::optional<std::vector<LeaderboardDTO>>& records,
                                                     const std::vector<int>& ids) {
  // No reply and an empty reply are treated alike. Waiting boards go back to Expired and get their
  // own retry timer; boards in other states are left as they are.
  if (!records || records->empty()) {
    for (int id : ids) {
      std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
      // An id without a board passes this test too, since GetLeaderboardById answers with a board
      // in WaitingIdRefresh. That is how stored ids get a retry when the first refresh fails.
      if (board->State() != LeaderboardState::WaitingIdRefresh) continue;
      board->SetState(LeaderboardState::Expired);
      OnLeaderboardInitiallyExpired(id);
    }
    // Without ids the loop above has started no timer, so a single delayed refresh keeps the
    // controller trying.
    if (ids.empty())
      CoroutineController::DoAfterGivenTime(
          GetHandle(), kEmptyRefreshRetry, [this] { RefreshLeaderboards({}); }, std::nullopt, false, true);
    return;
  }
  // The first reply that brings boards also initialises the controller. The loop below then finds
  // those boards by mode and updates them, so no second set is created.
  if (leaderboards_.empty()) SetLeaderboardCollection(*records);
  auto mapper = QelTypeMapper::GetMapper<LeaderboardDTO, LeaderboardData>();
  QelPlayerData::LeagueIds().Clear();
  for (const LeaderboardDTO& record : *records) {
    LeaderboardData data = mapper->Map(record);
    // Matched by mode, not id, so a record with a new id takes over the existing board: if mode 1
    // had id 40 and the record says 41, the same object carries on and pointers to it stay good. A
    // board whose mode is missing from the reply stays in leaderboards_.
    Leaderboard* board = GetLeaderboardByMode(data.Mode);
    // A mode the player had no board of gets one, so every mode the backend assigns is followed.
    if (board == nullptr) board = AddLeaderboard().get();
    QelPlayerData::LeagueIds().Add(data.Id);
    board->UpdateLeaderboard(std::move(data));
  }
  Events().leaderboardsRefreshed.Raise();
  SettleStoppedRequests();
}

// The new boards make a running ranking or increase request's answer meaningless: it is stopped, the boards it
// left Pending are settled as a failed answer would settle them, and a stopped score is sent again to the new
// boards, since the backend may never have seen it.
void QelLeaderboardController::SettleStoppedRequests() {
  if (CoroutineController::IsCoroutineRunning(UpdateRankingsRoutineKey)) {
    CoroutineController::StopCoroutine(UpdateRankingsRoutineKey);
    // The list is emptied as it is taken, so a later stop cannot settle the same boards twice. The
    // Pending test spares boards that the refresh has already moved to another state.
    for (const auto& board : std::exchange(rankingInFlight_, {}))
      if (board->State() == LeaderboardState::Pending) SettleFailedRanking(*board);
  }
  if (CoroutineController::IsCoroutineRunning(IncreaseScoreRoutineKey)) {
    CoroutineController::StopCoroutine(IncreaseScoreRoutineKey);
    // The answer's callback clears this value first. If it is empty while the routine still runs,
    // the score has been answered and must not be sent again.
    if (increaseInFlight_) {
      for (const auto& board : increaseInFlight_->picked)
        if (board->State() == LeaderboardState::Pending) board->SetState(LeaderboardState::UpdatedWithNoChange);
      // Added to what was queued meanwhile: 30 in flight and 20 queued become one increase of 50.
      // The queued ids are replaced rather than merged, because they may belong to boards that the
      // refresh has just renumbered.
      queuedDelta_ += increaseInFlight_->delta;
      queuedIncreaseIds_ = QelPlayerData::LeagueIds().Items();
      increaseInFlight_.reset();
    }
  }
  SendQueuedWhenFree();
}

// Each queue is emptied before its call, since the called method may fill it again. A queue whose
// routine is still running is left for the next call.
void QelLeaderboardController::SendQueuedWhenFree() {
  if (!queuedRankingIds_.empty() && !CoroutineController::IsCoroutineRunning(UpdateRankingsRoutineKey))
    UpdateRankingList(std::exchange(queuedRankingIds_, {}));
  if (queuedDelta_ != 0 && !CoroutineController::IsCoroutineRunning(IncreaseScoreRoutineKey)) {
    const int delta = std::exchange(queuedDelta_, 0);
    IncreaseScore(delta, std::exchange(queuedIncreaseIds_, {}));
  }
}

void QelLeaderboardController::UpdateRankingList(const std::vector<int>& ids) {
  if (CoroutineController::IsCoroutineRunning(UpdateRankingsRoutineKey)) {
    // Only the ids are kept; the board states are looked at when the queue is sent, so a board
    // that no longer needs a ranking by then drops out.
    AddMissing(queuedRankingIds_, ids);
    return;
  }
  std::vector<int> picked;
  std::vector<std::shared_ptr<Leaderboard>> boards;
  for (int id : ids) {
    std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
    const LeaderboardState state = board->State();
    // Updated boards need no fetch, Pending ones are already being answered, and Expired or
    // WaitingIdRefresh ones must get their new data first.
    if (state != LeaderboardState::NotInitialized && state != LeaderboardState::UpdateFailed &&
        state != LeaderboardState::ToBeUpdated && state != LeaderboardState::UpdatedWithNoChange)
      continue;
    board->SetState(LeaderboardState::Pending);
    picked.push_back(id);
    boards.push_back(board);
  }
  if (picked.empty()) return;
  QelGmLeaderboard* module = QelGm::Leaderboard();
  if (module == nullptr) {
    // The boards are already Pending, so the failure path has to run here or they would stay that
    // way.
    OnUpdateRankingList(std::nullopt, picked);
    return;
  }
  // Stored before the routine starts, so that a callback made during the start has the list to
  // clear.
  rankingInFlight_ = std::move(boards);
  CoroutineController::StartCoroutine(
      GetHandle(),
      module->GetRankingList(
          [this, picked](std::optional<std::vector<RankingDTO>> rankings) {
            rankingInFlight_.clear();
            OnUpdateRankingList(rankings, picked);
            // This callback runs from inside the routine, whose key can still count as running.
            // Sending the queue directly could find the key taken and leave the queue unsent,
            // hence the wait.
            CoroutineController::DoAfterCondition(
                GetHandle(), [] { return !CoroutineController::IsCoroutineRunning(UpdateRankingsRoutineKey); },
                [this] { SendQueuedWhenFree(); });
          },
          picked),
      std::string(UpdateRankingsRoutineKey));
}

// Must follow UpdateRanking, since the index is read from the new ranking. The index counts from
// zero, and a player who is not found (-1) is stored as 0.
void QelLeaderboardController::StoreLeagueIndex(const Leaderboard& board) const {
  if (board.Data().Mode != static_cast<uint32_t>(LeaderboardModes::League)) return;
  PlayerData::SetLastKnownLeagueIndex(std::max(0, board.GetPlayerIndexById(QelGm::PlayerId())));
  PlayerData::SetLastPlayedLeagueId(std::max(0, board.LeaderboardId()));
}

void QelLeaderboardController::OnUpdateRankingList(const std::optional<std::vector<RankingDTO>>& rankings,
                                                   const std::vector<int>& ids) {
  auto mapper = QelTypeMapper::GetMapper<RankingDTO, LeaderboardRankingData>();
  for (int id : ids) {
    std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
    const RankingDTO* record = rankings ? FindRecord(*rankings, id) : nullptr;
    // A board missing from an otherwise good reply is settled as failed, so it does not remain
    // Pending.
    if (record == nullptr) {
      SettleFailedRanking(*board);
      continue;
    }
    LeaderboardRankingData ranking = mapper->Map(*record);
    // The previous rank is carried over from the board, and has to be read before UpdateRanking
    // replaces the ranking.
    ranking.PreviousRank = board->PlayerPreviousRank();
    board->UpdateRanking(std::move(ranking));
    StoreLeagueIndex(*board);
  }
}

void QelLeaderboardController::IncreaseScore(int deltaScore, const Utility::ObservableList<int>& ids) {
  IncreaseScore(deltaScore, ids.Items());
}

void QelLeaderboardController::IncreaseScore(int deltaScore, const std::vector<int>& ids) {
  if (deltaScore == 0) return;
  if (CoroutineController::IsCoroutineRunning(IncreaseScoreRoutineKey)) {
    queuedDelta_ += deltaScore;
    AddMissing(queuedIncreaseIds_, ids);
    return;
  }
  std::vector<int> picked;
  IncreaseInFlight inFlight{deltaScore, {}};
  for (int id : ids) {
    std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
    // All other states are accepted, even Updated and Pending, because a score has to be sent
    // whether or not the ranking is fresh.
    if (board->State() == LeaderboardState::Expired || board->State() == LeaderboardState::WaitingIdRefresh) continue;
    board->SetState(LeaderboardState::Pending);
    picked.push_back(id);
    inFlight.picked.push_back(board);
  }
  if (picked.empty()) return;
  QelGmLeaderboard* module = QelGm::Leaderboard();
  if (module == nullptr) {
    OnIncreaseScore(std::nullopt, picked);
    return;
  }
  increaseInFlight_ = std::move(inFlight);
  CoroutineController::StartCoroutine(
      GetHandle(),
      module->IncreaseScore(
          [this, deltaScore, ids, picked](std::optional<std::vector<IncreaseScoreRankingDTO>> rankings, bool) {
            // Cleared first, so a refresh that arrives while the routine is finishing does not
            // queue this score a second time.
            increaseInFlight_.reset();
            if (rankings)
              for (int id : ids) IncreaseScoreLocal(*GetLeaderboardById(id), deltaScore, QelGm::PlayerId());
            OnIncreaseScore(rankings, picked);
            CoroutineController::DoAfterCondition(
                GetHandle(), [] { return !CoroutineController::IsCoroutineRunning(IncreaseScoreRoutineKey); },
                [this] { SendQueuedWhenFree(); });
          },
          deltaScore, picked),
      std::string(IncreaseScoreRoutineKey));
}

void QelLeaderboardController::OnIncreaseScore(const std::optional<std::vector<IncreaseScoreRankingDTO>>& rankings,
                                               const std::vector<int>& ids) {
  auto mapper = QelTypeMapper::GetMapper<IncreaseScoreRankingDTO, LeaderboardRankingData>();
  for (int id : ids) {
    std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
    const IncreaseScoreRankingDTO* record = rankings ? FindRecord(*rankings, id) : nullptr;
    if (record == nullptr) {
      // With no record the old ranking stands. UpdateRankingList accepts this state, so the next
      // fetch can bring the real ranks.
      board->SetState(LeaderboardState::UpdatedWithNoChange);
      continue;
    }
    board->UpdateRanking(mapper->Map(*record));
    StoreLeagueIndex(*board);
    Log().Debug("Player new rank for " + LeaderboardModeName(board->Data().Mode) + ": " +
                std::to_string(board->GetPlayerIndexById(QelGm::PlayerId()) + 1));
  }
}

void QelLeaderboardController::IncreaseScoreLocal(Leaderboard& board, int delta, int64_t playerId) {
  // A result below zero has to cover a board without a ranking as well, because the players are
  // reached below without another check.
  const int index = board.GetPlayerIndexById(playerId);
  if (index < 0) {
    Log().Error("Can not find player (" + std::to_string(playerId) + ") in leaderboard with id " +
                std::to_string(board.LeaderboardId()) + ".");
    return;
  }
  std::vector<PlayerProfile>& players = board.MutableRankingData()->Players;
  PlayerProfile& player = players[static_cast<size_t>(index)];
  // The sum is made in float so it can leave the integer range before being clamped: 120 with -200
  // gives -80 and is stored as 0, and 2147483000 with 1000 passes 2^31 and is stored as
  // 2147483647. Converting an out-of-range float directly would be undefined.
  const float score = static_cast<float>(player.Score()) + static_cast<float>(delta);
  // 2^31 - 1 is not a float: anything from 2^31 on is the top.
  uint32_t clamped = 0;
  if (score >= 2147483648.0f) {
    clamped = 2147483647u;
  } else if (score > 0.0f) {
    clamped = static_cast<uint32_t>(score);
  }
  player.SetScore(clamped);
  // Sorting moves the entries, so index and player may point at someone else afterwards; nothing
  // may use them past this line.
  LeaderboardSort::Sort(players);
}

std::shared_ptr<LeaderboardEntryParams> QelLeaderboardController::GetLeaderboardEntryParam(
    const Leaderboard&, const PlayerProfile& profile) const {
  auto entry = std::make_shared<LeaderboardEntryParams>();
  entry->PlayerId = profile.PlayerID();
  entry->PlayerName = profile.playerName;
  entry->PlayerRank = profile.Rank();
  entry->PlayerScore = static_cast<float>(profile.Score());
  return entry;
}

uint32_t QelLeaderboardController::GetReward(const Leaderboard&, int) const { return 0; }

std::vector<LeaderboardParams> QelLeaderboardController::GetLeaderboardPanelParams(const std::vector<int>& ids) const {
  std::vector<LeaderboardParams> all;
  for (int id : ids) {
    std::shared_ptr<Leaderboard> board = GetLeaderboardById(id);
    LeaderboardParams params;
    params.Mode = board->Data().Mode;
    const LeaderboardState state = board->State();
    // ToBeUpdated counts as ready, so the views keep showing the older ranking until a new one
    // arrives.
    if (state == LeaderboardState::ToBeUpdated || state == LeaderboardState::Updated ||
        state == LeaderboardState::UpdatedWithNoChange) {
      params.Ready = true;
      params.ExpireDateTime = board->Data().ExpiresOn;
      params.PlayerIndex = board->GetPlayerIndexById(QelGm::PlayerId());
      params.PromotionRank = board->Data().PromotionRank;
      params.RelegationRank = board->Data().RelegationRank;
      params.LeagueLevel = board->Data().Level;
      params.PlayerPreviousRank = board->PlayerPreviousRank();
      // A ready board can lack a ranking: one that was never fetched becomes UpdatedWithNoChange
      // when its score increase fails.
      if (board->RankingData())
        for (const PlayerProfile& profile : board->RankingData()->Players)
          params.LeaderboardEntryData.push_back(GetLeaderboardEntryParam(*board, profile));
    }
    // Boards that are not ready are added too, with just their mode, so the result stays aligned
    // with ids: {5, 9} with 9 Pending still gives two sets.
    all.push_back(std::move(params));
  }
  return all;
}

void QelLeaderboardController::GetRankingLists(std::function<void(std::vector<LeaderboardParams>)> callback,
                                               int scoreChange, const std::vector<int>& ids) {
  // The request goes out before the waits are registered, so the boards it picks are already
  // Pending and the waits concern this attempt.
  if (scoreChange != 0) {
    IncreaseScore(scoreChange, ids);
  } else {
    UpdateRankingList(ids);
  }
  if (ids.empty()) return;
  // The counter is shared by the waits: for {3, 7} the first answer makes it 1 and the second
  // makes it 2, which fires the callback. A repeated id registers twice and so counts twice,
  // keeping the total equal to ids.size().
  auto answered = std::make_shared<size_t>(0);
  for (int id : ids) {
    GetRankingListInternal(id, [this, answered, callback, ids](LeaderboardState) {
      if (++*answered == ids.size()) callback(GetLeaderboardPanelParams(ids));
    });
  }
}

void QelLeaderboardController::GetRankingListInternal(int id, Leaderboard::UpdateTryCallback callback) {
  GetLeaderboardById(id)->DoAfterUpdateTry(std::move(callback));
}

void QelLeaderboardController::OnLeaderboardInitiallyExpired(int leaderboardId) {
  // One timer per board: a failed refresh and the board's own event may both ask for a retry, and
  // the second request is dropped.
  const std::string key = "RefreshExpiredLeaderboardRoutine" + std::to_string(leaderboardId);
  if (CoroutineController::IsCoroutineRunning(key)) return;
  CoroutineController::DoAfterGivenTime(
      GetHandle(), GameConfig::Instance().RefreshExpiredLeaderboardInternal,
      [this, leaderboardId] {
        RefreshLeaderboards({});
        // Registered after the refresh has been asked for. If the board ends up Expired again, the
        // method starts over, giving one attempt per delay until the board leaves that state.
        GetLeaderboardById(leaderboardId)->DoAfterUpdateTry([this, leaderboardId](LeaderboardState state) {
          if (state == LeaderboardState::Expired) OnLeaderboardInitiallyExpired(leaderboardId);
        });
      },
      key, true, true);
}

void QelLeaderboardController::OnUpdate() {
  engine::Component::OnUpdate();
  if (!initialized_) return;
  const double elapsed = engine::Time::UnscaledDeltaTime();
  // A copy: an expiry's refresh may add a board.
  const std::vector<std::shared_ptr<Leaderboard>> boards = leaderboards_;
  for (const auto& board : boards) {
    // The countdown goes on in every state. A board that runs out while Pending is only expired in
    // the first frame after its request is settled.
    board->RemainingSeconds -= elapsed;
    const LeaderboardState state = board->State();
    if (board->RemainingSeconds > 0.0 || state == LeaderboardState::Pending || state == LeaderboardState::Expired ||
        state == LeaderboardState::WaitingIdRefresh)
      continue;
    Log().Info("Leaderboard " + std::to_string(board->LeaderboardId()) + " is expired.");
    // Set before the event and the refresh: listeners see the new state, RefreshLeaderboards moves
    // only Expired boards to WaitingIdRefresh, and the test above skips the board in the next
    // frame, so one expiry is reported once.
    board->SetState(LeaderboardState::Expired);
    Events().leaderboardExpired.Raise(*board);
    RefreshLeaderboards({});
  }
}

}  // namespace Qelvane::Plugins::QelLeaderboard
