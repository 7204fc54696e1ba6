#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/json/Value.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

class TempFolder;

/// One request the loopback backend received.
struct ReceivedRequest {
  std::string method;                                        ///< "GET" or "POST"
  std::string path;                                          ///< without the query
  std::vector<std::pair<std::string, std::string>> fields;   ///< form fields (POST body, or GET query), decoded,
                                                             ///< in the order sent
  std::vector<std::pair<std::string, std::string>> headers;  ///< request headers, names in lower case
};

/// A stand-in for the game's backend on 127.0.0.1 and a free port, served from a thread of its own. It answers
/// the backend's paths with JSON replies, records every request, and can be told per path to answer late, fail
/// with a status, return a non-zero "ServerReturnCode", return a raw body or redirect. Unknown paths get 404.
/// Every socket read and write is bounded in time, and stopping wakes late answers, so a test never hangs.
class LoopbackBackend {
 public:
  /// Plain HTTP, or HTTPS with a self-signed certificate for 127.0.0.1 that no client trusts.
  enum class Scheme { Http, Https };

  /// The handshake path.
  static constexpr const char* kInitializePath = "/tracker/initialize";
  /// The performance report path.
  static constexpr const char* kPerformancePath = "/tracker/performance";
  /// The three reports of the player's sessions, install attributes and push token.
  static constexpr const char* kUpdateSessionPath = "/tracker/updateSession";
  static constexpr const char* kUpdatePlayerAttributesPath = "/tracker/updatePlayerAdjustAttributes";
  static constexpr const char* kUpdatePushAttributesPath = "/tracker/updatePlayerPushAttributes";
  /// The three leaderboard paths.
  static constexpr const char* kRefreshLeaderboardPath = "/leaderboard/refreshLeaderboardData";
  static constexpr const char* kRankingListPath = "/leaderboard/getRankingList";
  static constexpr const char* kIncreaseScorePath = "/leaderboard/increaseScore";
  /// The next cross promotion, the click tracker and a promotion's own addresses.
  static constexpr const char* kGetPromotionPath = "/crossPromotion/getPromotion";
  static constexpr const char* kPromotionClickPath = "/crossPromotion/click";
  static constexpr const char* kPromotionImpressionPath = "/promo/impression";
  static constexpr const char* kPromotionAttributionPath = "/promo/attribution";

  /// One board of the loopback league. Each board ranks three bots (scores 30, 20 and 10) and every player that
  /// sent its profile or score.
  struct LeagueBoard {
    int id = 0;
    int mode = 0;
    int64_t expiresOn = 0;  ///< milliseconds since 1970
    int level = 1;
    std::string region = "NaN";
    int soft = 1000;
    int rewardedPlayerCount = 10;
  };

  /// Starts serving the handshake, the performance report and the player reports with their default replies.
  explicit LoopbackBackend(Scheme scheme = Scheme::Http);
  /// Stops the server, ending late answers at once, and joins its thread.
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  /// "http://127.0.0.1:<port>" (or https); what the game's base URL is set to.
  std::string BaseUrl() const;
  /// The port the server listens on.
  int Port() const { return port_; }

  /// Serves GET and POST on the path with this JSON reply ("ServerReturnCode" 0 is added when missing); replaces
  /// whatever the path did before.
  void AddPath(const std::string& path, engine::json::Object reply);
  /// Answers the path's requests this many milliseconds late.
  void AnswerLate(const std::string& path, int delayMs);
  /// Answers the path with this HTTP status (the body stays what it was).
  void FailWithStatus(const std::string& path, int status);
  /// Puts this "ServerReturnCode" into the path's reply.
  void SetServerReturnCode(const std::string& path, int code);
  /// Answers the path with exactly this text in place of its JSON reply (malformed replies).
  void ReturnRawBody(const std::string& path, std::string body);
  /// Serves GET and POST on the path with these bytes and this "Content-Type" (sent blank when empty: the server
  /// library types every body); replaces whatever the path did before.
  void ServeBytes(const std::string& path, std::string bytes, std::string contentType);
  /// The next `times` answers of a path served with ServeBytes send its first `bytes` bytes, then wait `stallMs`
  /// (or until the backend stops) before the rest: a download that stalls half way.
  void StallAfter(const std::string& path, size_t bytes, int stallMs, int times);
  /// Answers the path with a 302 redirect to this absolute address.
  void RedirectTo(const std::string& path, std::string location);

  /// A promotion record whose video, impression and attribution addresses are on this backend: the video at
  /// "/promo/<id>.mp4", store page "https://play.example.com/store/apps/details?id=com.example.promoted<id>".
  engine::json::Object PromotionRecord(const std::string& id) const;
  /// Frames of PromotionVideo, each one colour of TestVideo::ColourOf.
  static constexpr int kPromotionVideoFrames = 6;
  /// What "/promo/7.mp4" and "/promo/8.mp4" serve until a test serves its own: an MP4 video of 48 × 64 pixels at
  /// 6 frames a second, made once per process.
  static const std::string& PromotionVideo();
  /// Serves the promotion's video at "/promo/<id>.mp4" with these bytes.
  void ServePromotionVideo(const std::string& id, std::string bytes);

  /// Replaces the league's boards (by default a General 14, a Regional 13 of "DE" and a League 12, all ending
  /// seven days after the default server time); scores already held stay with their ids.
  void SetLeagueBoards(std::vector<LeagueBoard> boards);
  /// The JSON text of the boards' array, as the refresh reply's "leaderboards" member (and the handshake's) carry it.
  std::string LeaderboardsText() const;
  /// The league score a player has on a board; 0 when it has none.
  int LeagueScore(int64_t playerId, int boardId) const;

  /// Every request received so far, in arrival order.
  std::vector<ReceivedRequest> Requests() const;
  /// The requests received on one path, in arrival order.
  std::vector<ReceivedRequest> RequestsTo(const std::string& path) const;

  /// The handshake reply: a 64-bit player id, the server time, remote settings and game settings (both as
  /// JSON text inside the reply, as the backend sends them).
  static engine::json::Object DefaultHandshakeReply();
  /// The performance report's reply.
  static engine::json::Object DefaultPerformanceReply();

 private:
  struct Route {
    engine::json::Object reply;
    int status = 200;
    int delayMs = 0;
    std::optional<int> serverReturnCode;
    std::optional<std::string> rawBody;
    std::string rawContentType = "text/plain";
    size_t stallAfter = 0;
    int stallMs = 0;
    int stallTimes = 0;
    std::optional<std::string> location;
    /// Computes the body from the request, under the lock, in place of the JSON reply.
    std::function<std::string(const ReceivedRequest&)> answer;
  };
  struct LeaguePlayer {
    int64_t id = 0;
    int score = 0;
    std::string profile;
  };

  // The league's answers to the three leaderboard requests.
  std::string AnswerRefresh(const ReceivedRequest& request);
  std::string AnswerRankingList(const ReceivedRequest& request);
  std::string AnswerIncreaseScore(const ReceivedRequest& request);
  std::string BoardsText() const;
  engine::json::Array Ranking(int boardId) const;
  void NoteProfile(int64_t playerId, const std::string& profile);

  // Records the request, whose form is the POST body or the GET query, and answers as the path is set up.
  void Handle(const httplib::Request& request, httplib::Response& response, const std::string& formText);
  Route& RouteFor(const std::string& path);

  Scheme scheme_;
  std::unique_ptr<TempFolder> certificateFolder_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Route> routes_;
  std::vector<ReceivedRequest> requests_;
  std::vector<LeagueBoard> leagueBoards_;
  std::map<int, std::vector<LeaguePlayer>> leaguePlayers_;  // by board id, in joining order
};

}  // namespace testing_support
