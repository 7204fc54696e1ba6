#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Engine.h"

namespace engine {

class HttpForm;

/// What a finished request hands its callback; valid during the callback.
struct HttpResult {
  int status = 0;         ///< the reply's HTTP status; 0 when nothing usable answered (refused, unknown host,
                          ///< time-out, redirect to another scheme, failed certificate check, reply too large,
                          ///< no backend address)
  std::string body;       ///< the reply's text as received (also for error statuses); empty when status is 0
  std::string error;      ///< why the exchange failed; empty whenever a reply arrived, whatever its status
  int64_t elapsedMs = 0;  ///< wall-clock milliseconds from the request to the poll that saw it end
  /// The final reply's headers in arrival order, names in lower case, values without surrounding blanks; empty
  /// when status is 0. The headers of redirects passed on the way are not kept.
  std::vector<std::pair<std::string, std::string>> headers{};

  /// The value of the first header of that name (any case); empty when there is none.
  std::string_view Header(std::string_view name) const;
};

/// How far a request in flight has come.
struct HttpProgress {
  int64_t received = 0;  ///< reply body bytes received so far
  int64_t expected = -1; ///< the reply's announced length in bytes; -1 while unknown
};

/// Settings of one request.
struct HttpRequestDesc {
  int timeoutMs = 30000;         ///< bound on the whole exchange, ms; must be positive
  int connectTimeoutMs = 10000;  ///< bound on connecting (name look-up, TCP, TLS), ms; must be positive
  Handle owner{};                ///< when set, the callback is skipped once this object is gone or due to go
  size_t maxReplyBytes = 0;      ///< a longer reply fails the request (status 0), bytes; 0: the client's cap
};

/// Settings of the client.
struct HttpClientDesc {
  std::string baseUrl;                     ///< prefix of every request path, e.g. "https://host:8443"; a trailing
                                           ///< '/' is dropped; empty: every request fails on the next poll
  size_t maxReplyBytes = 4 * 1024 * 1024;  ///< a longer reply fails its request (status 0), bytes
};

/// Names a request for Cancel; 0 is none.
using HttpRequestId = uint64_t;

/// Receives a request's result on the main loop, inside the frame's input step.
using HttpCallback = std::function<void(const HttpResult&)>;

/// The game's HTTP client: form POSTs and GETs run without blocking and without threads of ours, driven by a
/// poll in the frame's input step, which is also the only place callbacks run. The certificate check of https
/// servers is always on. The bring-up creates one; while it lives it is the current one.
class HttpClient {
 public:
  /// Hooks the poll into the engine's input step and becomes the current client.
  explicit HttpClient(Engine& engine, HttpClientDesc desc = {});
  /// Drops every request still in flight without calling back, and stops being current.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The current client; ends the program with a log line when the bring-up created none.
  static HttpClient& Current();
  /// The current client, or null.
  static HttpClient* TryCurrent();

  /// Changes the prefix of later requests' paths; requests in flight keep theirs.
  void SetBaseUrl(std::string baseUrl);
  /// The prefix of request paths, without a trailing '/'.
  const std::string& BaseUrl() const { return baseUrl_; }

  /// Sends the form, application/x-www-form-urlencoded, to the base URL + path; the callback runs once,
  /// on a later poll, unless the request is cancelled or its owner is gone.
  HttpRequestId Post(std::string_view path, const HttpForm& form, HttpCallback done, HttpRequestDesc desc = {});
  /// Fetches the base URL + path (any query already in the path); delivered like Post.
  HttpRequestId Get(std::string_view path, HttpCallback done, HttpRequestDesc desc = {});
  /// Fetches an absolute http or https address, delivered like Post. Anything else fails on the next poll.
  HttpRequestId GetUrl(std::string_view url, HttpCallback done, HttpRequestDesc desc = {});
  /// How far a request in flight has come; none once it was delivered, cancelled or is unknown.
  std::optional<HttpProgress> Progress(HttpRequestId id) const;
  /// Drops a request before its callback ran; false when it is unknown, already delivered or cancelled.
  bool Cancel(HttpRequestId id);

  /// Whether a request was made whose callback has not run, been cancelled or been skipped yet. While this
  /// holds, a virtual clock must not run ahead of the wall clock: time-outs and replies come in real time.
  bool HasRequestsInFlight() const { return !transfers_.empty(); }
  /// How many requests HasRequestsInFlight counts.
  size_t RequestsInFlight() const { return transfers_.size(); }
  /// Whether a request in flight still waits on the network; one that has ended, or failed before it was sent,
  /// only waits for the next poll to deliver it, which no wall clock hurries.
  bool HasRequestsOnTheWire() const;

  /// Moves transfers on and delivers every finished one. The input step calls it once per frame; call it
  /// directly only where no frame loop runs (benchmarks).
  void Poll();

 private:
  struct Transfer;
  struct CurlMulti;

  // A non-empty refusal fails the request on the next poll without sending it.
  HttpRequestId Start(std::string url, std::string postBody, bool isPost, HttpCallback done,
                      const HttpRequestDesc& desc, std::string refusal);
  HttpRequestId StartOnBase(std::string_view path, std::string postBody, bool isPost, HttpCallback done,
                            const HttpRequestDesc& desc);
  void FailSoon(Transfer& transfer, std::string error);
  void CollectFinished();
  void Deliver();

  Engine& engine_;
  std::string baseUrl_;
  size_t maxReplyBytes_;
  std::unique_ptr<CurlMulti> multi_;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpRequestId> finished_;  // in the order they ended; delivered by the next poll
  HttpRequestId nextId_ = 1;
  Engine::HookId hook_ = 0;
};

}  // namespace engine
