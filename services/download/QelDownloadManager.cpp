/*
 * Downloads queued files one at a time and reports each result, then the whole batch.
 * DownloadFiles locks the manager, fills the queue and starts two routines: DownloadRoutine works
 * through the front of the queue, and ControlLoop waits for the queue to run empty. Each finished
 * or dropped request leaves the queue and is raised through downloadCompleted_, which
 * OnFileDownloaded collects during a batch. Respond then unlocks the manager and raises the
 * collected results. Routine and request ids of 0 mean that nothing is running.
 */
#include "services/download/QelDownloadManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/net/HttpClient.h"
#include "engine/render/PngDecoder.h"

namespace Qelvane::Plugins::QelDownload {
namespace {

constexpr float kPollSeconds = 0.1f;
constexpr float kOfflineWaitSeconds = 1.0f;
constexpr float kStallProgress = 0.02f;
constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
// The manager watches for stalls itself, so the HTTP client's bound only catches a reply that never starts.
constexpr int kRequestTimeoutMs = 10 * 60 * 1000;

// "application/json; charset=utf-8" is "application/json".
std::string MediaType(std::string_view contentType) {
  // Without a semicolon, find returns npos and substr keeps the whole text.
  std::string type(contentType.substr(0, contentType.find(';')));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

}  // namespace

QelDownloadRequest::QelDownloadRequest(std::string uri, int version, int fileSize, bool isSilenced,
                                       std::function<void(float)> downloadProgressCallback)
    : uri_(std::move(uri)),
      version_(version),
      fileSize_(fileSize),
      isSilenced_(isSilenced),
      downloadProgressCallback_(std::move(downloadProgressCallback)) {}

void QelDownloadRequest::SetCurrentProgress(float progress) {
  currentProgress_ = progress;
  if (downloadProgressCallback_) downloadProgressCallback_(progress);
}

QelDownloadManager::QelDownloadManager() = default;
QelDownloadManager::~QelDownloadManager() = default;

void QelDownloadManager::OnDestroy() {
  // The subscription's callback holds a plain this pointer, so it must end with the component.
  completionSubscription_.Reset();
  if (requestInFlight_ != 0)
    if (engine::HttpClient* client = engine::HttpClient::TryCurrent()) client->Cancel(requestInFlight_);
  requestInFlight_ = 0;
}

bool QelDownloadManager::DownloadFiles(const std::vector<DownloadRequestPtr>& requestedFiles) {
  log_.Debug(std::to_string(requestedFiles.size()) + " files will be downloaded");
  if (isLocked_) {
    log_.Warning("Download system is LOCKED!");
    return false;
  }
  // Both lists start empty, so the results and sizes of an earlier batch do not count towards this
  // one.
  downloadQueue_.clear();
  downloadedFiles_.clear();
  for (const DownloadRequestPtr& request : requestedFiles) DownloadFile(request);
  if (requestedFiles.empty()) {
    log_.Debug("All files are already downloaded. No need to download anything.");
    // The completion event is raised before this call returns, so a listener must subscribe before
    // it starts a batch.
    Respond();
    return true;
  }
  isLocked_ = true;
  completionSubscription_ = downloadCompleted_.View().Subscribe(
      [this](const DownloadRequestPtr& request, const DownloadedFilePtr& file) { OnFileDownloaded(request, file); });
  if (controlLoop_ == 0) controlLoop_ = StartRoutine(ControlLoop());
  return true;
}

void QelDownloadManager::DownloadFile(const DownloadRequestPtr& request) {
  // Null requests are skipped. A request added while a batch runs joins that batch, since
  // ControlLoop waits for the whole queue.
  if (request == nullptr) return;
  if (std::find(downloadQueue_.begin(), downloadQueue_.end(), request) != downloadQueue_.end()) {
    log_.Debug("File is already in queue: " + request->Uri());
    return;
  }
  downloadQueue_.push_back(request);
  log_.Debug("File is added to queue: " + request->Uri());
  EnsureDownloading();
}

void QelDownloadManager::EnsureDownloading() {
  if (downloadRoutine_ == 0) downloadRoutine_ = StartRoutine(DownloadRoutine());
}

void QelDownloadManager::ContinueDownloadAndCache() {
  // Keeps the try count of the current request when the routine next picks it. With no current
  // request there is nothing to retry, and the next one starts afresh.
  willRetry_ = current_ != nullptr;
  EnsureDownloading();
}

void QelDownloadManager::OnFileDownloaded(const DownloadRequestPtr& request, const DownloadedFilePtr& file) {
  log_.Debug("[QelDownloadManager] File downloaded: " + request->Uri());
  if (file == nullptr) log_.Warning("Downloaded file is NULL. File: " + request->Uri());
  const bool known = std::any_of(downloadedFiles_.begin(), downloadedFiles_.end(),
                                 [&](const auto& entry) { return entry.first == request; });
  // The first result recorded for a request stays; a later one for the same request is ignored.
  if (!known) downloadedFiles_.emplace_back(request, file);
}

// DownloadRoutine removes a request and raises its result without yielding in between, so the last
// result is already recorded when the queue is seen empty.
engine::Routine QelDownloadManager::ControlLoop() {
  while (!downloadQueue_.empty()) co_yield engine::NextFrame{};
  // Cleared before Respond, which would otherwise stop the very routine that is calling it.
  controlLoop_ = 0;
  Respond();
}

void QelDownloadManager::Respond() {
  completionSubscription_.Reset();
  isLocked_ = false;
  if (controlLoop_ != 0) StopRoutine(controlLoop_);
  controlLoop_ = 0;
  log_.Debug("Response is sent. Downloaded File Count: " + std::to_string(downloadedFiles_.size()));
  // The lock is already off, so a listener may start a new batch, which clears downloadedFiles_.
  // The copy keeps the results intact for the remaining listeners.
  const DownloadedFiles results = downloadedFiles_;
  allCompleted_.Raise(results);
}

void QelDownloadManager::SetProgress(float progress) {
  currentProgress_ = progress;
  if (current_ != nullptr) current_->SetCurrentProgress(progress);
}

engine::Routine QelDownloadManager::DownloadRoutine() {
  while (!downloadQueue_.empty()) {
    while (engine::Device::GetReachability().Current() == engine::NetworkReachability::NotReachable) {
      log_.Debug("Internet is NOT reachable!");
      co_yield engine::WaitForSeconds(kOfflineWaitSeconds);
    }
    // The queue may have been cleared during the offline wait, and front() on an empty deque is
    // undefined.
    if (downloadQueue_.empty()) break;
    // A retry keeps its try count only while the same request is still in front. A retry flag left
    // over from a finished request has no effect, because current_ is then null and differs from
    // the front.
    if (!willRetry_ || current_ != downloadQueue_.front()) {
      current_ = downloadQueue_.front();
      tryCount_ = 0;
      SetProgress(0.0f);
    }
    // Every attempt starts with its own time-out state: a retry after a stall could not succeed otherwise.
    willRetry_ = false;
    isTimeOut_ = false;
    lastProgress_ = 0.0f;
    // This copy keeps the request alive across the yields and after current_ is cleared.
    const DownloadRequestPtr request = current_;
    log_.Debug("Downloading File: " + request->Uri() + " - " + std::to_string(request->Version()));

    // The slot is shared with the callback, so a reply that came after the attempt was given up
    // would still write to valid memory.
    auto reply = std::make_shared<std::optional<engine::HttpResult>>();
    engine::HttpClient* client = engine::HttpClient::TryCurrent();
    // The missing client is turned into a failed reply, so the polling loop below is skipped, the
    // null pointer is not used and the normal retry count applies.
    if (client == nullptr) {
      engine::HttpResult none;
      none.error = "There is no HTTP client.";
      *reply = std::move(none);
    } else {
      engine::HttpRequestDesc desc;
      desc.timeoutMs = kRequestTimeoutMs;
      desc.owner = GetHandle();
      // The reply may be twice the expected size, but the limit is never below 64 MiB: 10 MiB
      // expected allows 64 MiB, and 50 MiB allows 100 MiB.
      desc.maxReplyBytes = request->FileSize() > 0 ? std::max(static_cast<size_t>(request->FileSize()) * 2, kMaxFileBytes)
                                                   : kMaxFileBytes;
      requestInFlight_ = client->GetUrl(
          request->Uri(), [reply](const engine::HttpResult& done) { *reply = done; }, desc);
    }
    float windowStart = engine::Time::RealtimeSinceStartup();
    while (!reply->has_value()) {
      co_yield engine::WaitForSecondsRealtime(kPollSeconds);
      if (reply->has_value()) break;
      const std::optional<engine::HttpProgress> progress = client->Progress(requestInFlight_);
      if (progress && progress->expected > 0) {
        const float share = static_cast<float>(progress->received) / static_cast<float>(progress->expected);
        // A full share is left to the end of the attempt, which sets 1 itself.
        if (share < 1.0f) SetProgress(share);
      }
      if (engine::Time::RealtimeSinceStartup() - windowStart <= TimeoutDuration) continue;
      // With the default 10 seconds, a move from 0.30 to 0.31 within one window is a stall, while
      // 0.30 to 0.35 is not. The first window cannot time out because lastProgress_ is still 0,
      // and neither can a later one while no progress has been seen.
      if (lastProgress_ >= 0.001f && currentProgress_ - lastProgress_ < kStallProgress) {
        log_.Warning("TimeOut");
        isTimeOut_ = true;
        client->Cancel(requestInFlight_);
        break;
      }
      // Each window compares with the progress at its start, so a stall after good progress is seen too.
      lastProgress_ = currentProgress_;
      windowStart = engine::Time::RealtimeSinceStartup();
    }
    requestInFlight_ = 0;
    SetProgress(1.0f);

    const bool succeeded = !isTimeOut_ && reply->has_value() && (*reply)->status == 200 && (*reply)->error.empty();
    if (succeeded) {
      const engine::HttpResult& result = **reply;
      DownloadedFilePtr file;
      if (!request->IsSilenced())
        file = MakeResult(result.status, result.error, std::string(result.Header("Content-Type")), result.body);
      log_.Debug("Download Completed. File: " + request->Uri());
      // Removed before the event is raised, so a listener can queue the same request again without
      // it being taken for a duplicate.
      downloadQueue_.erase(std::find(downloadQueue_.begin(), downloadQueue_.end(), request));
      current_ = nullptr;
      downloadCompleted_.Raise(request, file);
      co_yield engine::WaitForFixedUpdate{};
      continue;
    }
    // With MaxTryCount at 2, the count goes 0, 1, 2 over three failed attempts, and the third one
    // drops the request. The null result still counts it as finished, so the batch can end.
    if (tryCount_ >= MaxTryCount) {
      downloadQueue_.erase(std::find(downloadQueue_.begin(), downloadQueue_.end(), request));
      current_ = nullptr;
      log_.Error("Error while downloading: " + request->Uri());
      connectionLost_.Raise();
      downloadCompleted_.Raise(request, nullptr);
      continue;
    }
    willRetry_ = true;
    ++tryCount_;
  }
  // Lets EnsureDownloading start a new routine for requests queued later.
  downloadRoutine_ = 0;
}

DownloadedFilePtr QelDownloadManager::MakeResult(int status, const std::string& error, const std::string& contentType,
                                                 const std::string& body) const {
  if (!error.empty() || status != 200) {
    log_.Error("----->" + (error.empty() ? "HTTP " + std::to_string(status) : error));
    return nullptr;
  }
  const std::string type = MediaType(contentType);
  if (type == "application/json") return std::make_shared<QelDownloadedText>(body);
  if (type == "image/png") {
    std::optional<engine::RgbaImage> picture = engine::DecodePng(body);
    // An undecodable picture or unknown type gives a null result but no retry, since the download
    // itself has already succeeded.
    if (!picture) return nullptr;
    return std::make_shared<QelDownloadedTexture2D>(std::move(*picture));
  }
  log_.Error("UNKNOWN_FILE_TYPE");
  return nullptr;
}

int QelDownloadManager::GetTotalDownloadSize() const {
  int total = 0;
  for (const DownloadRequestPtr& request : downloadQueue_) {
    // One unknown size makes the whole sum unknown, so -1 is returned instead of a total that is
    // too small.
    if (request->FileSize() == -1) return -1;
    total += request->FileSize();
  }
  return total;
}

int QelDownloadManager::FinishedSize() const {
  int finished = 0;
  for (const auto& [request, file] : downloadedFiles_) {
    if (request->FileSize() == -1) return -1;
    finished += request->FileSize();
  }
  return finished;
}

int QelDownloadManager::GetDownloadedFileSize() const {
  int downloaded = FinishedSize();
  if (downloaded == -1) return -1;
  // At progress 0.5, a current request of 200 bytes adds 100. One of unknown size adds nothing.
  if (current_ != nullptr && current_->FileSize() > 0)
    downloaded += static_cast<int>(std::nearbyint(currentProgress_ * static_cast<float>(current_->FileSize())));
  return downloaded;
}

float QelDownloadManager::GetTotalDownloadProgress() const {
  // The queue holds only what is left, so the finished requests count towards the whole as well.
  const int left = GetTotalDownloadSize();
  const int finished = FinishedSize();
  const int downloaded = GetDownloadedFileSize();
  // With 300 bytes finished, a current file of 200 half done and 500 still waiting, left is 700
  // and downloaded is 400, which gives 0.4. The last test also avoids a division by zero when
  // there is nothing to measure.
  if (left < 0 || finished < 0 || downloaded < 0 || left + finished <= 0) return -1.0f;
  return static_cast<float>(downloaded) / static_cast<float>(left + finished);
}

}  // namespace Qelvane::Plugins::QelDownload
