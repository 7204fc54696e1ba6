/*
 * Runs HTTP requests on the frame loop through libcurl's non-blocking multi interface. Starting a
 * request creates a Transfer, stored by id, and attaches its easy handle to the shared multi
 * handle; one that can't start is queued as failed instead. Each poll first lets curl move data,
 * which fills the transfers through the write and header callbacks, then turns ended transfers
 * into results and queues their ids. Delivery takes that queue, removes each transfer and runs its
 * callback, so no callback runs inside the call that started the request.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <exception>
#include <string>

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"
#include "engine/net/HttpForm.h"

namespace engine {
namespace {

// Set by the newest client's constructor and cleared by that client's destructor; it does not own
// the client.
HttpClient* current = nullptr;

constexpr int kDefaultTimeoutMs = 30000;
constexpr int kDefaultConnectTimeoutMs = 10000;
constexpr long kMaxRedirects = 5;

// libcurl is opened, not linked, and only by the first request that goes out: a run that sends none (offline)
// never loads it nor the TLS, LDAP and Kerberos libraries it needs. Its major version is the one the headers speak.
constexpr const char* kCurlLibrary = "libcurl.so.4";

/// The libcurl calls the client makes, bound from the loaded library.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_global_cleanup) global_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  // True only when every function was bound and the global start succeeded; until then the
  // pointers above must not be called, as some may be null.
  bool ready = false;

  // Set up once per process and released at exit, after every client is gone; the library stays mapped.
  CurlLibrary() {
    // RTLD_NOW resolves the library's symbols here, so an incomplete installation fails at this
    // point and not in the middle of a request. RTLD_LOCAL keeps its symbols out of later look-ups
    // by other libraries.
    void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first failure, so dlerror below still describes that one.
    const bool bound = library != nullptr && Bind(library, "curl_global_init", global_init) &&
                       Bind(library, "curl_global_cleanup", global_cleanup) &&
                       Bind(library, "curl_multi_init", multi_init) &&
                       Bind(library, "curl_multi_cleanup", multi_cleanup) &&
                       Bind(library, "curl_multi_add_handle", multi_add_handle) &&
                       Bind(library, "curl_multi_remove_handle", multi_remove_handle) &&
                       Bind(library, "curl_multi_perform", multi_perform) &&
                       Bind(library, "curl_multi_info_read", multi_info_read) &&
                       Bind(library, "curl_easy_init", easy_init) &&
                       Bind(library, "curl_easy_cleanup", easy_cleanup) &&
                       Bind(library, "curl_easy_setopt", easy_setopt) &&
                       Bind(library, "curl_easy_getinfo", easy_getinfo) &&
                       Bind(library, "curl_easy_strerror", easy_strerror) &&
                       Bind(library, "curl_slist_append", slist_append) &&
                       Bind(library, "curl_slist_free_all", slist_free_all);
    if (!bound) {
      const char* reason = dlerror();
      std::string message = "The HTTP library ";
      message += kCurlLibrary;
      message += " could not be loaded (";
      message += reason != nullptr ? reason : "no reason given";
      message += "); every request will fail.";
      Log::Error(message);
      return;
    }
    ready = global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) Log::Error("The HTTP library could not start; every request will fail.");
  }
  ~CurlLibrary() {
    // The global cleanup must pair with a successful global start, so it is skipped when loading
    // or starting failed.
    if (ready) global_cleanup();
  }

  // The pointer type comes from the member, which takes it from curl's own header, so a name must
  // be paired with the member of the same function: the cast would hide a mismatch.
  template <typename Function>
  static bool Bind(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    return function != nullptr;
  }
};

/// The library, loaded and started on the first call; every handle the client holds was made through it.
const CurlLibrary& Curl() {
  static const CurlLibrary library;
  return library;
}

// Asking loads the library on the first call, so ask only when a request is really about to go
// out.
bool CurlReady() { return Curl().ready; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII only, whatever the locale, as the schemes and header names compared are.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Zero can't be passed on, because curl reads a time-out of 0 as none and a connect time-out of 0
// as its own default. A time-out of -5 is logged and becomes 30000.
int PositiveOr(int ms, int fallback, const char* what) {
  if (ms > 0) return ms;
  std::string message = "An HTTP request's ";
  message += what;
  message += " of ";
  message += std::to_string(ms);
  message += " ms is not positive; ";
  message += std::to_string(fallback);
  message += " ms is used instead.";
  Log::Error(message);
  return fallback;
}

// Redirects may only stay on the scheme the request started with, so an https request never drops to http.
const char* SchemeOf(const std::string& url) {
  return StartsWithIgnoringCase(url, "https://") ? "https" : "http";
}

// Also strips the line break that curl leaves at the end of each header line. The result points
// into the given text and copies nothing.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool HasWebScheme(std::string_view url) {
  return (url.size() > 7 && StartsWithIgnoringCase(url, "http://")) ||
         (url.size() > 8 && StartsWithIgnoringCase(url, "https://"));
}

// The steady clock keeps durations right when the system time is changed.
int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Creating one loads the library through Curl(), so Start checks CurlReady first. The handle may
// still be null if curl could not create it. Every easy handle must be detached before this is
// destroyed.
struct HttpClient::CurlMulti {
  CURLM* handle = Curl().multi_init();
  ~CurlMulti() {
    if (handle != nullptr) Curl().multi_cleanup(handle);
  }
};

// Everything one request needs until it is delivered. Curl holds raw pointers to this object and
// to its buffers, so it must stay at one address while its easy handle exists; the map therefore
// holds it by unique_ptr, which a rehash does not move.
struct HttpClient::Transfer {
  HttpRequestId id = 0;
  CURLM* multi = nullptr;  // set while the easy handle is part of the multi handle
  CURL* easy = nullptr;
  curl_slist* requestHeaders = nullptr;
  std::string url;
  std::string postBody;  // curl reads the body from here, so it lives as long as the transfer
  std::string reply;
  std::vector<std::pair<std::string, std::string>> headers;  // of the latest reply; a redirect's are replaced
  // Curl writes its detailed message here; it stays empty when there is none, and the generic text
  // for the code is used then.
  char errorText[CURL_ERROR_SIZE] = {};
  size_t maxReplyBytes = 0;
  bool replyTooLarge = false;
  HttpCallback done;
  Handle owner;
  std::chrono::steady_clock::time_point started;
  HttpResult result;

  ~Transfer() { ReleaseCurl(); }

  void ReleaseCurl() {
    // A request refused before it went out holds no handles, and the library may never have been loaded.
    if (multi != nullptr) Curl().multi_remove_handle(multi, easy);
    // Order matters: an easy handle must leave the multi handle before its cleanup, and the header
    // list may be freed only once no easy handle uses it. Clearing the pointers lets the
    // destructor run this again after an earlier release.
    multi = nullptr;
    if (easy != nullptr) Curl().easy_cleanup(easy);
    easy = nullptr;
    if (requestHeaders != nullptr) Curl().slist_free_all(requestHeaders);
    requestHeaders = nullptr;
  }

  static size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A reply of exactly maxReplyBytes is accepted; one byte more fails it. The flag tells
    // CollectFinished that the write error came from this limit.
    if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
      transfer->replyTooLarge = true;
      return 0;  // anything short of the full count makes curl abort the transfer
    }
    transfer->reply.append(data, bytes);
    return bytes;
  }

  // Called once per header line; a status line starts the headers of another reply (a redirect's next hop).
  static size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      transfer->headers.clear();
      return bytes;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped, but must still be reported
    // as consumed or curl would abort.
    if (colon == std::string_view::npos || colon == 0) return bytes;
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "Content-Type: text/html" is stored as "content-type" and "text/html". Repeated headers are
    // kept as separate entries.
    transfer->headers.emplace_back(std::move(name), std::string(Trimmed(line.substr(colon + 1))));
    return bytes;
  }
};

HttpClient::HttpClient(Engine& engine, HttpClientDesc desc)
    : engine_(engine), maxReplyBytes_(desc.maxReplyBytes) {
  SetBaseUrl(std::move(desc.baseUrl));
  if (current != nullptr) Log::Error("A second HTTP client was created; the newest one is now current.");
  current = this;
  // The hook holds a plain pointer to this client, so the destructor has to remove it.
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  engine_.RemoveHook(hook_);
  if (!transfers_.empty()) {
    std::string message = "The HTTP client stopped with ";
    message += std::to_string(transfers_.size());
    message += " request(s) in flight; they were dropped without callbacks.";
    Log::Info(message);
  }
  // Destroying the transfers detaches their handles from the multi handle, so this has to happen
  // before multi_ goes.
  transfers_.clear();
  // An older client that has been replaced must not clear the newer one's place.
  if (current == this) current = nullptr;
}

HttpClient& HttpClient::Current() {
  if (current == nullptr) {
    Log::Exception("No HTTP client is running; the bring-up creates an engine::HttpClient before game code runs.");
    std::terminate();
  }
  return *current;
}

HttpClient* HttpClient::TryCurrent() { return current; }

void HttpClient::SetBaseUrl(std::string baseUrl) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  baseUrl_ = std::move(baseUrl);
}

HttpRequestId HttpClient::Post(std::string_view path, const HttpForm& form, HttpCallback done,
                               HttpRequestDesc desc) {
  // The form is encoded now, so the caller may change or drop it once this returns.
  return StartOnBase(path, form.Encode(), true, std::move(done), desc);
}

HttpRequestId HttpClient::Get(std::string_view path, HttpCallback done, HttpRequestDesc desc) {
  return StartOnBase(path, {}, false, std::move(done), desc);
}

HttpRequestId HttpClient::GetUrl(std::string_view url, HttpCallback done, HttpRequestDesc desc) {
  std::string refusal;
  if (!HasWebScheme(url)) refusal = "Only http and https addresses are fetched; the request was not sent.";
  return Start(std::string(url), {}, false, std::move(done), desc, std::move(refusal));
}

HttpRequestId HttpClient::StartOnBase(std::string_view path, std::string postBody, bool isPost, HttpCallback done,
                                      const HttpRequestDesc& desc) {
  if (baseUrl_.empty())
    return Start({}, std::move(postBody), isPost, std::move(done), desc,
                 "No backend address is set; the request was not sent.");
  std::string url = baseUrl_;
  if (!path.empty() && path.front() != '/') url += '/';
  url += path;
  return Start(std::move(url), std::move(postBody), isPost, std::move(done), desc, {});
}

// Returns a valid id even when the request can't go out; the failure then reaches the callback
// through the next poll, so callers handle errors in one place.
HttpRequestId HttpClient::Start(std::string url, std::string postBody, bool isPost, HttpCallback done,
                                const HttpRequestDesc& desc, std::string refusal) {
  auto owned = std::make_unique<Transfer>();
  Transfer& transfer = *owned;
  transfer.id = nextId_++;
  transfer.done = std::move(done);
  transfer.owner = desc.owner;
  transfer.started = std::chrono::steady_clock::now();
  // The request's own limit wins, whether smaller or larger than the client's; 0 falls back to the
  // client's.
  transfer.maxReplyBytes = desc.maxReplyBytes > 0 ? desc.maxReplyBytes : maxReplyBytes_;
  transfer.postBody = std::move(postBody);
  transfer.url = std::move(url);
  const long timeoutMs = PositiveOr(desc.timeoutMs, kDefaultTimeoutMs, "time-out");
  const long connectTimeoutMs = PositiveOr(desc.connectTimeoutMs, kDefaultConnectTimeoutMs, "connect time-out");
  // Stored before anything can fail, because Deliver looks up failed requests here too. The
  // reference stays valid, as only the owning pointer moved.
  transfers_.emplace(transfer.id, std::move(owned));

  // Refused requests leave before CurlReady, so they don't cause the library to be loaded.
  if (!refusal.empty()) {
    FailSoon(transfer, std::move(refusal));
    return transfer.id;
  }

  // The multi handle is created by the first request that gets this far and shared by all later
  // ones. If the library isn't ready it stays null and the next line fails the request.
  if (CurlReady() && multi_ == nullptr) multi_ = std::make_unique<CurlMulti>();
  if (multi_ == nullptr || multi_->handle == nullptr || (transfer.easy = Curl().easy_init()) == nullptr) {
    FailSoon(transfer, "The HTTP library could not start this request.");
    return transfer.id;
  }
  const CurlLibrary& curl = Curl();
  CURL* easy = transfer.easy;
  // easy_setopt is variadic and reads its argument by the option's type, so numbers must be passed
  // as long, or as curl_off_t for the _LARGE options; a plain int would be misread.
  curl.easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  // CollectFinished gets this pointer back from the easy handle to find the transfer that ended.
  curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  // No signals: a time-out must not interrupt the main loop.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  // The server certificate check: the chain must lead to a trusted authority and name this host.
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // The base URL's scheme is not checked when it is set, so for Post and Get this is what refuses
  // other schemes.
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, SchemeOf(transfer.url));
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // This stops a reply whose announced length is too long before its body is read; WriteReply
  // counts the bytes that really arrive, which covers replies that announce no length.
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxReplyBytes));
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteReply);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::ReadHeader);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  if (isPost) {
    // The body goes out in one piece with its length: no chunks, and no wait for a "100 Continue".
    transfer.requestHeaders =
        curl.slist_append(transfer.requestHeaders, "Content-Type: application/x-www-form-urlencoded");
    transfer.requestHeaders = curl.slist_append(transfer.requestHeaders, "Expect:");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.requestHeaders);
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl keeps only this pointer and does not copy the body, so postBody must not change until
    // the handle is released. The explicit size lets the body hold zero bytes.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.data());
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody.size()));
  } else {
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (curl.multi_add_handle(multi_->handle, easy) != CURLM_OK) {
    FailSoon(transfer, "The HTTP library could not start this request.");
    return transfer.id;
  }
  // Set only after a successful add, so ReleaseCurl never removes a handle that wasn't attached.
  // The network work itself begins with the next poll.
  transfer.multi = multi_->handle;
  return transfer.id;
}

// Queues the failure instead of calling back, so the caller has the id before its callback runs.
// The status stays 0, which marks the result as failed.
void HttpClient::FailSoon(Transfer& transfer, std::string error) {
  transfer.ReleaseCurl();
  transfer.result.error = std::move(error);
  transfer.result.elapsedMs = MillisecondsSince(transfer.started);
  finished_.push_back(transfer.id);
}

// The multi pointer is set only from a successful add until ReleaseCurl, so a transfer that merely
// waits for delivery doesn't count.
bool HttpClient::HasRequestsOnTheWire() const {
  for (const auto& [id, transfer] : transfers_)
    if (transfer->multi != nullptr) return true;
  return false;
}

// Erasing destroys the transfer, which detaches it from curl and closes its handles. If it had
// already ended, its id stays in finished_ and Deliver skips it.
bool HttpClient::Cancel(HttpRequestId id) { return transfers_.erase(id) > 0; }

std::optional<HttpProgress> HttpClient::Progress(HttpRequestId id) const {
  const auto found = transfers_.find(id);
  if (found == transfers_.end()) return std::nullopt;
  const Transfer& transfer = *found->second;
  HttpProgress progress;
  // The request has ended and waits for delivery: the body has moved into the result, and its size
  // serves as the expected length. A failed one shows 0 received and an unknown length.
  if (transfer.easy == nullptr) {
    progress.received = static_cast<int64_t>(transfer.result.body.size());
    if (transfer.result.status != 0) progress.expected = progress.received;
    return progress;
  }
  progress.received = static_cast<int64_t>(transfer.reply.size());
  curl_off_t length = -1;
  if (Curl().easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
    progress.expected = static_cast<int64_t>(length);
  return progress;
}

// The returned view points into this result, so copy the value to keep it beyond the callback.
std::string_view HttpResult::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualIgnoringCase(key, name)) return value;
  return {};
}

// Collecting comes first, so a request that ends during this poll is delivered in the same one.
void HttpClient::Poll() {
  CollectFinished();
  Deliver();
}

void HttpClient::CollectFinished() {
  // Requests refused earlier need no curl work; Deliver handles them even when this returns early.
  if (transfers_.empty() || multi_ == nullptr || multi_->handle == nullptr) return;
  const CurlLibrary& curl = Curl();
  int running = 0;
  // Doesn't wait for the network: it does what can be done now and returns, so transfers advance
  // only as often as this is called.
  curl.multi_perform(multi_->handle, &running);
  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi_->handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with the easy handle, so read it before letting go of the transfer's handles.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    char* privateData = nullptr;
    curl.easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
    // The transfer is still in the map: cancelling one detaches its handle, so curl reports no
    // message for it.
    auto& transfer = *reinterpret_cast<Transfer*>(privateData);
    HttpResult& result = transfer.result;
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Error statuses such as 404 arrive here as well, since curl counts any complete exchange as a
    // success; they keep their body and leave the error empty.
    if (code == CURLE_OK) {
      result.status = static_cast<int>(status);
      result.body = std::move(transfer.reply);
      result.headers = std::move(transfer.headers);
      if (result.status == 0) result.error = "The server's reply carried no HTTP status.";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status / 100 == 3) {
      result.error = "The server redirected to an address that is not ";
      result.error += SchemeOf(transfer.url);
      result.error += "; the redirect was not followed.";
    } else if (transfer.replyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      std::string message = "The reply from ";
      message += transfer.url;
      message += " is larger than ";
      message += std::to_string(transfer.maxReplyBytes);
      message += " bytes; it was dropped.";
      Log::Error(message);
      result.error = std::move(message);
    } else {
      // The buffer is part of the transfer and curl's text is static, so copying into the result
      // must happen here, before the transfer goes away.
      result.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl.easy_strerror(code);
    }
    if (result.status == 0) result.body.clear();
    result.elapsedMs = MillisecondsSince(transfer.started);
    // From here on the request is off the wire; Progress and HasRequestsOnTheWire tell this by the
    // cleared handles.
    transfer.ReleaseCurl();
    finished_.push_back(transfer.id);
  }
}

void HttpClient::Deliver() {
  // Callbacks may send, cancel or finish requests; those wait for the next poll.
  std::vector<HttpRequestId> batch;
  // Swapping empties finished_ before any callback runs, so ids queued by callbacks go into a
  // fresh list and can't disturb this loop.
  batch.swap(finished_);
  for (const HttpRequestId id : batch) {
    auto found = transfers_.find(id);
    // The request was cancelled after it ended, perhaps by an earlier callback of this batch.
    if (found == transfers_.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    // Removed before the callback, which may start requests and so change the map. Inside its own
    // callback a request is thus no longer in flight: Cancel returns false and Progress returns
    // none.
    transfers_.erase(found);
    // A null owner means none was given, and the callback runs regardless. The check is made right
    // before the call, as an earlier callback may have ended the owner.
    if (!transfer->owner.IsNull() && !IsLive(transfer->owner)) continue;
    if (!transfer->done) continue;
    // An exception is logged and stops here, so the remaining results of the batch are still
    // delivered.
    try {
      transfer->done(transfer->result);
    } catch (...) {
      std::string message = "A callback of the request to ";
      message += transfer->url;
      message += " failed: ";
      message += ExceptionText(std::current_exception());
      Log::Exception(message);
    }
  }
}

}  // namespace engine
