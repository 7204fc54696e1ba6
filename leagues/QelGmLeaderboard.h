#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpForm.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "leagues/LeaderboardDTO.h"
#include "leagues/RankingDTO.h"

namespace engine {
struct HttpResult;
namespace json {
class Object;
}
}  // namespace engine

namespace Qelvane::Plugins::QelLeaderboard {

/// One score increase the backend did not take, kept to be posted again exactly as it was sent.
struct WebRequestCache {
  /// The request's path under the backend base URL.
  std::string Uri;
  /// The form as it was sent, fields in order.
  engine::HttpForm Data;
  bool ChunkedTransfer = false;
  bool UseHttpContinue = false;
  /// Seconds.
  int Timeout = 10;
};

/// The backend facade's leaderboard module: takes the boards and rewards of the handshake, performs the refresh,
/// ranking-list and score-increase requests, and posts failed score increases again every five seconds of game
/// time, oldest first. Holds no league state: every reply goes to the caller's callback. Made by
/// QelGm::CreateModules after player progress; lives for the whole run.
class QelGmLeaderboard {
 public:
  static constexpr const char* kRefreshPath = "/leaderboard/refreshLeaderboardData";
  static constexpr const char* kRankingListPath = "/leaderboard/getRankingList";
  static constexpr const char* kIncreaseScorePath = "/leaderboard/increaseScore";
  /// Seconds of game time between passes of the re-send loop.
  static constexpr float kResendInterval = 5.0f;

  /// Nothing when the backend was not ready, the request failed or the reply did not read.
  using RefreshCallback = std::function<void(std::optional<std::vector<LeaderboardDTO>>)>;
  using RankingCallback = std::function<void(std::optional<std::vector<RankingDTO>>)>;
  /// The flag is true when the failed request was queued to be sent again.
  using IncreaseCallback = std::function<void(std::optional<std::vector<IncreaseScoreRankingDTO>>, bool)>;

  /// Queues its initialisation behind the handshake.
  QelGmLeaderboard();
  QelGmLeaderboard(const QelGmLeaderboard&) = delete;
  QelGmLeaderboard& operator=(const QelGmLeaderboard&) = delete;

  /// Whether the handshake's reply has reached the module with leaderboards switched on.
  bool IsInitialized() const { return initialized_; }

  /// Asks for the player's boards again; the callback runs once.
  engine::Routine RefreshLeaderboardData(RefreshCallback onRefresh, std::vector<int> leaderboardIds);
  /// Fetches the boards' rankings; the callback runs once.
  engine::Routine GetRankingList(RankingCallback onDataLoad, std::vector<int> leaderboardIds);
  /// Adds the score to the boards; the callback runs once. A failure the backend may not have seen is queued.
  engine::Routine IncreaseScore(IncreaseCallback onRankChange, int deltaScore, std::vector<int> leaderboardIds);
  /// Posts the head of the queue once; the head leaves only when the backend answered 200 or 400.
  engine::Routine IncreaseScore();
  /// The endless re-send loop, started by the handshake.
  engine::Routine EmptyNonSentRequests();

  /// A 200 refresh reply's boards; its "rewards" go to the rewards module first, even without boards. Nothing
  /// (logged) when the body is no JSON object or its boards do not read; nothing when it has no boards.
  std::optional<std::vector<LeaderboardDTO>> TakeRefreshReply(const engine::HttpResult& reply) const;
  /// A 200 ranking-list reply's rankings; nothing (logged) when the body is no array of records.
  std::optional<std::vector<RankingDTO>> ReadRankingListReply(const engine::HttpResult& reply) const;
  /// A 200 score-increase reply's rankings; nothing (logged) when the body is no array of records.
  std::optional<std::vector<IncreaseScoreRankingDTO>> ReadIncreaseScoreReply(const engine::HttpResult& reply) const;

  /// The ids as decimal text joined by ",".
  static std::string GetUpdateIdRequest(const std::vector<int>& leaderboardIds);

  /// The failed score increases waiting to be sent again, oldest first.
  const std::deque<WebRequestCache>& NonSentRequests() const { return nonSentRequests_; }

 private:
  using Reply = std::shared_ptr<std::optional<engine::HttpResult>>;

  void Initialize(const engine::json::Object& parameters);
  std::optional<std::vector<LeaderboardDTO>> ReadLeaderboards(const std::string& text) const;
  static Reply Post(const std::string& path, const engine::HttpForm& form, int timeoutSeconds);
  static engine::HttpForm BaseForm();

  QelLog::QelLog log_{"QelGmLeaderboard", QelLog::DebugLevels::Debug};
  bool initialized_ = false;
  std::deque<WebRequestCache> nonSentRequests_;
};

}  // namespace Qelvane::Plugins::QelLeaderboard
