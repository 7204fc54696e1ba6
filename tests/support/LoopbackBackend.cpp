#include "tests/support/LoopbackBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/json/JsonText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestVideo.h"

namespace testing_support {
namespace {

using engine::json::Object;
using engine::json::Value;

// Socket reads and writes give up after this long, so a stuck client cannot keep a test's server alive.
constexpr auto kSocketTimeout = std::chrono::seconds(2);
// Idle keep-alive connections are closed after this many seconds.
constexpr time_t kKeepAliveSeconds = 1;
// How long the constructor waits for the server thread to accept connections.
constexpr auto kStartLimit = std::chrono::seconds(5);

// A self-signed certificate for 127.0.0.1 (valid until 2126): the client finds no authority that vouches for it.
constexpr const char* kCertificatePem = R"(-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUDQgL5NvGmFm0YrKRbjlF9EeADowwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNzE2NTExN1oYDzIxMjYxMjAz
MTY1MTE3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQM/WyN7nXupiGfg4GtSS0VBfBIOTS4Jmd8nUPuOuJLng1phd3pJbGU
uOQLCj0ZoI6SJNMMkynitNOtfrv70Qt/o2QwYjAdBgNVHQ4EFgQUBor5OyHRn/0C
5fKtjkYo0cVLmXYwHwYDVR0jBBgwFoAUBor5OyHRn/0C5fKtjkYo0cVLmXYwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IFbI1gGAA4N4QRZ0xG7T1x42cU2jU3SJWMKs5Kq8Si/+AiBw24YHX09V59E8jVth
mxR4MUwcfKOmzy2KeCO7xr271w==
-----END CERTIFICATE-----
)";
constexpr const char* kPrivateKeyPem = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgn6TQTGu8iLe0TqYy
RUlsXfIB68vJORPrOtIqTakV02WhRANCAAQM/WyN7nXupiGfg4GtSS0VBfBIOTS4
Jmd8nUPuOuJLng1phd3pJbGUuOQLCj0ZoI6SJNMMkynitNOtfrv70Qt/
-----END PRIVATE KEY-----
)";

void WriteFile(const std::filesystem::path& path, const char* text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::pair<std::string, std::string>> DecodeFields(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!text.empty()) {
    const size_t end = std::min(text.find('&'), text.size());
    const std::string_view pair = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (pair.empty()) continue;
    const size_t equals = std::min(pair.find('='), pair.size());
    const std::string name(pair.substr(0, equals));
    const std::string value(equals < pair.size() ? pair.substr(equals + 1) : std::string_view{});
    fields.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
  }
  return fields;
}

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Object WithReturnCode(const Object& reply, int code) {
  Object out;
  out.Set("ServerReturnCode", code);
  for (const auto& [name, value] : reply.Members())
    if (name != "ServerReturnCode") out.Set(name, value);
  return out;
}

// Seven days after the handshake's server time, in milliseconds.
constexpr int64_t kLeagueEndsOn = 1767225600000 + int64_t{7} * 24 * 3600 * 1000;

std::string FieldOf(const ReceivedRequest& request, const std::string& name) {
  for (const auto& [field, value] : request.fields)
    if (field == name) return value;
  return {};
}

std::vector<int> IdsOf(const ReceivedRequest& request) {
  std::vector<int> ids;
  const std::string text = FieldOf(request, "leaderboards");
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    ids.push_back(std::atoi(text.substr(start, end - start).c_str()));
    start = end + 1;
  }
  return ids;
}

std::string BotProfile(int n) {
  return R"({"region":"DE","playerName":"Bot)" + std::to_string(n) +
         R"(","playerLevel":3,"items":[],"upg":{"s":0,"p":0,"a":0,"h":0,"i":0}})";
}

}  // namespace

LoopbackBackend::LoopbackBackend(Scheme scheme) : scheme_(scheme) {
  if (scheme_ == Scheme::Https) {
    certificateFolder_ = std::make_unique<TempFolder>();
    const auto certificate = certificateFolder_->Path() / "loopback-cert.pem";
    const auto key = certificateFolder_->Path() / "loopback-key.pem";
    WriteFile(certificate, kCertificatePem);
    WriteFile(key, kPrivateKeyPem);
    server_ = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) ADD_FAILURE() << "The loopback backend could not load its certificate.";
  // Without no-delay every reply waits for the peer's delayed acknowledgement (about 26 ms per request).
  server_->set_tcp_nodelay(true);
  server_->set_read_timeout(kSocketTimeout);
  server_->set_write_timeout(kSocketTimeout);
  server_->set_keep_alive_timeout(kKeepAliveSeconds);
  // One handler for every path, so paths can be added while the server runs. POST bodies are read through a
  // content reader, which also lifts httplib's 8 KiB limit on form bodies.
  server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const size_t query = request.target.find('?');
    Handle(request, response, query == std::string::npos ? std::string() : request.target.substr(query + 1));
  });
  server_->Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
    std::string body;
    read([&body](const char* data, size_t length) {
      body.append(data, length);
      return true;
    });
    Handle(request, response, body);
  });

  AddPath(kInitializePath, DefaultHandshakeReply());
  AddPath(kPerformancePath, DefaultPerformanceReply());
  for (const char* report : {kUpdateSessionPath, kUpdatePlayerAttributesPath, kUpdatePushAttributesPath})
    AddPath(report, {});
  SetLeagueBoards({{14, 0, kLeagueEndsOn, 1, "NaN"}, {13, 1, kLeagueEndsOn, 1, "DE"}, {12, 2, kLeagueEndsOn, 1, "NaN"}});
  routes_[kRefreshLeaderboardPath].answer = [this](const ReceivedRequest& r) { return AnswerRefresh(r); };
  routes_[kRankingListPath].answer = [this](const ReceivedRequest& r) { return AnswerRankingList(r); };
  routes_[kIncreaseScorePath].answer = [this](const ReceivedRequest& r) { return AnswerIncreaseScore(r); };

  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    ADD_FAILURE() << "The loopback backend found no free port on 127.0.0.1.";
    return;
  }
  // Cross promotion: the next promotion is "8"; its video, and 7's, is made when first asked for.
  AddPath(kGetPromotionPath, PromotionRecord("8"));
  AddPath(kPromotionClickPath, {});
  AddPath(kPromotionImpressionPath, {});
  AddPath(kPromotionAttributionPath, {});
  for (const char* id : {"7", "8"}) {
    Route& video = routes_["/promo/" + std::string(id) + ".mp4"];
    video.rawContentType = "video/mp4";
    video.answer = [](const ReceivedRequest&) { return PromotionVideo(); };
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stopping a server that has not entered its accept loop yet would leave the loop running for ever.
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (!server_->is_running() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server_->is_running()) ADD_FAILURE() << "The loopback backend did not start.";
}

LoopbackBackend::~LoopbackBackend() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackBackend::BaseUrl() const {
  std::string url = scheme_ == Scheme::Https ? "https://127.0.0.1:" : "http://127.0.0.1:";
  url += std::to_string(port_);
  return url;
}

LoopbackBackend::Route& LoopbackBackend::RouteFor(const std::string& path) { return routes_[path]; }

void LoopbackBackend::AddPath(const std::string& path, Object reply) {
  std::lock_guard lock(mutex_);
  Route route;
  route.reply = std::move(reply);
  routes_[path] = std::move(route);
}

void LoopbackBackend::AnswerLate(const std::string& path, int delayMs) {
  std::lock_guard lock(mutex_);
  RouteFor(path).delayMs = delayMs;
}

void LoopbackBackend::FailWithStatus(const std::string& path, int status) {
  std::lock_guard lock(mutex_);
  RouteFor(path).status = status;
}

void LoopbackBackend::SetServerReturnCode(const std::string& path, int code) {
  std::lock_guard lock(mutex_);
  RouteFor(path).serverReturnCode = code;
}

void LoopbackBackend::ReturnRawBody(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  RouteFor(path).rawBody = std::move(body);
}

void LoopbackBackend::ServeBytes(const std::string& path, std::string bytes, std::string contentType) {
  std::lock_guard lock(mutex_);
  Route route;
  route.rawBody = std::move(bytes);
  route.rawContentType = std::move(contentType);
  routes_[path] = std::move(route);
}

void LoopbackBackend::StallAfter(const std::string& path, size_t bytes, int stallMs, int times) {
  std::lock_guard lock(mutex_);
  Route& route = RouteFor(path);
  route.stallAfter = bytes;
  route.stallMs = stallMs;
  route.stallTimes = times;
}

void LoopbackBackend::RedirectTo(const std::string& path, std::string location) {
  std::lock_guard lock(mutex_);
  RouteFor(path).location = std::move(location);
}

std::vector<ReceivedRequest> LoopbackBackend::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ReceivedRequest> LoopbackBackend::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedRequest> matching;
  for (const ReceivedRequest& request : requests_)
    if (request.path == path) matching.push_back(request);
  return matching;
}

void LoopbackBackend::Handle(const httplib::Request& request, httplib::Response& response,
                             const std::string& formText) {
  ReceivedRequest received;
  received.method = request.method;
  received.path = request.path;
  received.fields = DecodeFields(formText);
  for (const auto& [name, value] : request.headers) received.headers.emplace_back(Lowercase(name), value);

  std::unique_lock lock(mutex_);
  requests_.push_back(received);
  const auto found = routes_.find(request.path);
  if (found == routes_.end()) {
    response.status = 404;
    response.set_content("No such path on the loopback backend.", "text/plain");
    return;
  }
  Route route = found->second;
  if (found->second.stallTimes > 0) --found->second.stallTimes;
  if (route.delayMs > 0)
    stopping_.wait_for(lock, std::chrono::milliseconds(route.delayMs), [this] { return stopped_; });
  // A failing status means the league never took the request.
  if (route.answer && !route.rawBody && route.status == 200) route.rawBody = route.answer(received);
  lock.unlock();

  if (route.location) {
    response.status = 302;
    response.set_header("Location", *route.location);
    return;
  }
  response.status = route.status;
  if (route.rawBody && route.stallTimes > 0 && route.stallAfter < route.rawBody->size()) {
    auto body = std::make_shared<std::string>(std::move(*route.rawBody));
    const size_t stallAfter = route.stallAfter;
    const int stallMs = route.stallMs;
    response.set_content_provider(
        body->size(), route.rawContentType,
        [this, body, stallAfter, stallMs](size_t offset, size_t, httplib::DataSink& sink) {
          if (offset < stallAfter) return sink.write(body->data() + offset, stallAfter - offset);
          {
            std::unique_lock wait(mutex_);
            stopping_.wait_for(wait, std::chrono::milliseconds(stallMs), [this] { return stopped_; });
          }
          return sink.write(body->data() + offset, body->size() - offset);
        });
    return;
  }
  if (route.rawBody) {
    response.body = std::move(*route.rawBody);
    // The server library types every body, so "no type" goes out as a blank one.
    response.set_header("Content-Type", route.rawContentType);
    return;
  }
  // A code the reply carries itself (perhaps as text) is sent as it is, unless a test replaced it.
  const bool keepOwnCode = !route.serverReturnCode && route.reply.Find("ServerReturnCode") != nullptr;
  const Object body = keepOwnCode ? route.reply : WithReturnCode(route.reply, route.serverReturnCode.value_or(0));
  response.set_content(engine::json::Dump(body), "application/json");
}

Object LoopbackBackend::PromotionRecord(const std::string& id) const {
  Object record;
  record.Set("id", id);
  record.Set("gameId", 40);
  record.Set("gameName", "Promoted " + id);
  record.Set("videoUrl", BaseUrl() + "/promo/" + id + ".mp4");
  record.Set("impressionUrl", BaseUrl() + kPromotionImpressionPath + "?promotion=" + id);
  record.Set("storeUrl", "https://play.example.com/store/apps/details?id=com.example.promoted" + id);
  record.Set("adjustUrl", BaseUrl() + kPromotionAttributionPath + "?promotion=" + id);
  return record;
}

const std::string& LoopbackBackend::PromotionVideo() {
  static const std::string video = [] {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "promotion.mp4";
    if (!TestVideo::Write(path, kPromotionVideoFrames, 48, 64, 6)) return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return video;
}

void LoopbackBackend::ServePromotionVideo(const std::string& id, std::string bytes) {
  ServeBytes("/promo/" + id + ".mp4", std::move(bytes), "video/mp4");
}

void LoopbackBackend::SetLeagueBoards(std::vector<LeagueBoard> boards) {
  std::lock_guard lock(mutex_);
  leagueBoards_ = std::move(boards);
  for (const LeagueBoard& board : leagueBoards_) {
    std::vector<LeaguePlayer>& players = leaguePlayers_[board.id];
    if (players.empty()) players = {{1, 30, BotProfile(1)}, {2, 20, BotProfile(2)}, {3, 10, BotProfile(3)}};
  }
}

std::string LoopbackBackend::LeaderboardsText() const {
  std::lock_guard lock(mutex_);
  return BoardsText();
}

int LoopbackBackend::LeagueScore(int64_t playerId, int boardId) const {
  std::lock_guard lock(mutex_);
  const auto board = leaguePlayers_.find(boardId);
  if (board == leaguePlayers_.end()) return 0;
  for (const LeaguePlayer& player : board->second)
    if (player.id == playerId) return player.score;
  return 0;
}

std::string LoopbackBackend::BoardsText() const {
  engine::json::Array boards;
  for (const LeagueBoard& board : leagueBoards_) {
    Object record;
    record.Set("id", board.id);
    record.Set("expiresOn", board.expiresOn);
    record.Set("level", board.level);
    record.Set("gameId", 28);
    record.Set("mode", board.mode);
    record.Set("region", board.region);
    Object pool;
    pool.Set("soft", board.soft);
    record.Set("totalReward", engine::json::Dump(Value(std::move(pool))));
    record.Set("rewardedPlayerCount", board.rewardedPlayerCount);
    record.Set("promotionRank", board.mode == 2 ? 3 : -1);
    record.Set("relegationRank", -1);
    boards.emplace_back(std::move(record));
  }
  return engine::json::Dump(Value(std::move(boards)));
}

void LoopbackBackend::NoteProfile(int64_t playerId, const std::string& profile) {
  // A player known only by its id ranks with a nameless profile until it sends its own.
  const std::string nameless =
      R"({"region":"NaN","playerName":"","playerLevel":1,"items":[],"upg":{"s":0,"p":0,"a":0,"h":0,"i":0}})";
  for (const LeagueBoard& board : leagueBoards_) {
    std::vector<LeaguePlayer>& players = leaguePlayers_[board.id];
    auto found = std::find_if(players.begin(), players.end(), [&](const LeaguePlayer& p) { return p.id == playerId; });
    if (found == players.end()) {
      players.push_back({playerId, 0, profile.empty() ? nameless : profile});
    } else if (!profile.empty()) {
      found->profile = profile;
    }
  }
}

engine::json::Array LoopbackBackend::Ranking(int boardId) const {
  std::vector<LeaguePlayer> players;
  if (const auto found = leaguePlayers_.find(boardId); found != leaguePlayers_.end()) players = found->second;
  std::stable_sort(players.begin(), players.end(),
                   [](const LeaguePlayer& a, const LeaguePlayer& b) { return a.score > b.score; });
  engine::json::Array rows;
  for (size_t i = 0; i < players.size(); ++i) {
    Object row;
    row.Set("playerId", players[i].id);
    row.Set("rank", static_cast<int64_t>(i + 1));
    row.Set("score", players[i].score);
    row.Set("playerData", players[i].profile);
    rows.emplace_back(std::move(row));
  }
  return rows;
}

std::string LoopbackBackend::AnswerRefresh(const ReceivedRequest& request) {
  NoteProfile(std::atoll(FieldOf(request, "playerId").c_str()), FieldOf(request, "lbPlayerData"));
  Object reply;
  reply.Set("ServerReturnCode", 0);
  reply.Set("leaderboards", BoardsText());
  return engine::json::Dump(Value(std::move(reply)));
}

std::string LoopbackBackend::AnswerRankingList(const ReceivedRequest& request) {
  NoteProfile(std::atoll(FieldOf(request, "playerId").c_str()), {});
  engine::json::Array rankings;
  for (int id : IdsOf(request)) {
    Object ranking;
    ranking.Set("leaderboardId", id);
    ranking.Set("players", Ranking(id));
    rankings.emplace_back(std::move(ranking));
  }
  return engine::json::Dump(Value(std::move(rankings)));
}

std::string LoopbackBackend::AnswerIncreaseScore(const ReceivedRequest& request) {
  const int64_t playerId = std::atoll(FieldOf(request, "playerId").c_str());
  const int delta = std::atoi(FieldOf(request, "deltaScore").c_str());
  NoteProfile(playerId, FieldOf(request, "playerData"));
  engine::json::Array rankings;
  for (int id : IdsOf(request)) {
    const engine::json::Array before = Ranking(id);
    int64_t previousRank = 0;
    for (const Value& row : before)
      if (row.AsObject().Find("playerId")->TryGetInt64() == playerId)
        previousRank = *row.AsObject().Find("rank")->TryGetInt64();
    for (LeaguePlayer& player : leaguePlayers_[id])
      if (player.id == playerId) player.score = std::max(0, player.score + delta);
    Object ranking;
    ranking.Set("leaderboardId", id);
    ranking.Set("players", Ranking(id));
    ranking.Set("previousRank", previousRank);
    rankings.emplace_back(std::move(ranking));
  }
  return engine::json::Dump(Value(std::move(rankings)));
}

Object LoopbackBackend::DefaultHandshakeReply() {
  Object gameSettings;
  gameSettings.Set("facebookId", "");
  gameSettings.Set("adjustFirstOpenEvent", "x7pd3r");
  gameSettings.Set("adjustPaymentInitEvent", "t4vw9a");
  gameSettings.Set("adjustGiftEvent", "");
  gameSettings.Set("minClientVersion", 0.1);
  gameSettings.Set("appStoreId", "com.drevna.zintar");
  gameSettings.Set("trackProgress", true);
  gameSettings.Set("pushEnabled", true);
  gameSettings.Set("liveTuneEnabled", true);
  gameSettings.Set("subscriptionEnabled", false);
  gameSettings.Set("crossPromotionEnabled", false);
  gameSettings.Set("leaderboardEnabled", true);

  Object reply;
  reply.Set("ServerReturnCode", 0);
  // Above 2^53, so a reader that goes through double loses the last digit.
  reply.Set("playerId", int64_t{9007199254740993});
  // 2026-01-01T00:00:00Z, the simulated clock's default start, in milliseconds since 1970.
  reply.Set("serverTime", int64_t{1767225600000});
  reply.Set("settings", engine::json::Dump(Object{}));
  reply.Set("gameSettings", engine::json::Dump(gameSettings));
  return reply;
}

Object LoopbackBackend::DefaultPerformanceReply() {
  Object reply;
  reply.Set("ServerReturnCode", 0);
  return reply;
}

}  // namespace testing_support
