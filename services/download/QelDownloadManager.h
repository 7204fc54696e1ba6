#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/render/RgbaImage.h"
#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelDownload {

/// What a downloaded file was made into; only Text and Texture2D are made.
enum class FileTypes : int32_t { AssetBundle = 0, AudioClip = 1, MovieTexture = 2, Texture2D = 3, Bytes = 4, Text = 5 };

/// One file to fetch; made by its caller and shared with the manager while it is queued.
class QelDownloadRequest {
 public:
  /// The file's address, its version, its expected size in bytes (-1 unknown) and whether no result is made.
  QelDownloadRequest(std::string uri, int version, int fileSize = -1, bool isSilenced = false,
                     std::function<void(float)> downloadProgressCallback = {});

  const std::string& Uri() const { return uri_; }
  int Version() const { return version_; }
  int FileSize() const { return fileSize_; }
  bool IsSilenced() const { return isSilenced_; }
  float CurrentProgress() const { return currentProgress_; }
  /// Stores the progress (0 to 1) and tells the callback.
  void SetCurrentProgress(float progress);

 private:
  std::string uri_;
  int version_;
  int fileSize_;
  bool isSilenced_;
  std::function<void(float)> downloadProgressCallback_;
  float currentProgress_ = 0.0f;
};

/// A downloaded file's result.
class QelDownloadedFile {
 public:
  explicit QelDownloadedFile(FileTypes fileType) : fileType_(fileType) {}
  virtual ~QelDownloadedFile() = default;
  FileTypes FileType() const { return fileType_; }

 private:
  FileTypes fileType_;
};

/// A JSON reply's text.
class QelDownloadedText final : public QelDownloadedFile {
 public:
  explicit QelDownloadedText(std::string text) : QelDownloadedFile(FileTypes::Text), Text(std::move(text)) {}
  std::string Text;
};

/// A PNG reply's picture, at the picture's own size.
class QelDownloadedTexture2D final : public QelDownloadedFile {
 public:
  explicit QelDownloadedTexture2D(engine::RgbaImage texture)
      : QelDownloadedFile(FileTypes::Texture2D), Texture(std::move(texture)) {}
  engine::RgbaImage Texture;
};

using DownloadRequestPtr = std::shared_ptr<QelDownloadRequest>;
using DownloadedFilePtr = std::shared_ptr<const QelDownloadedFile>;
/// The results of a batch by request, in the order they finished.
using DownloadedFiles = std::vector<std::pair<DownloadRequestPtr, DownloadedFilePtr>>;

/// Fetches queued files one after the other with progress, a stall time-out and retries, and makes JSON replies
/// into texts and PNG replies into pictures (downloaded code is never loaded: any other type gives no result).
/// Every file is fetched afresh; nothing is kept between runs. A scene component; its end drops what is in flight.
class QelDownloadManager final : public engine::Component {
 public:
  /// A stalled download is one whose progress grew by less than 0.02 over this many seconds.
  float TimeoutDuration = 10.0f;
  /// Retries after a failed attempt before a request is dropped.
  int MaxTryCount = 2;

  QelDownloadManager();
  ~QelDownloadManager() override;

  /// Raised as each request ends, with its result (none when it failed, was silenced or gave no known type).
  engine::EventView<const DownloadRequestPtr&, const DownloadedFilePtr&> DownloadCompleted() {
    return downloadCompleted_.View();
  }
  /// Raised once a batch's queue is empty, with its results.
  engine::EventView<const DownloadedFiles&> AllDownloadsAreCompleted() { return allCompleted_.View(); }
  /// Raised when a request was dropped after its last retry.
  engine::EventView<> ConnectionLost() { return connectionLost_.View(); }

  /// Starts a batch of these requests; false (logged) while another batch runs. An empty batch completes at once.
  bool DownloadFiles(const std::vector<DownloadRequestPtr>& requestedFiles);
  /// Queues one request; a request already queued is not queued again.
  void DownloadFile(const DownloadRequestPtr& request);
  /// The sum of the expected sizes of the queued requests; -1 when any is unknown.
  int GetTotalDownloadSize() const;
  /// The expected sizes of the finished requests plus the part of the current one done; -1 when any finished
  /// size is unknown.
  int GetDownloadedFileSize() const;
  /// The share of the batch done, 0 to 1; -1 when the sizes are unknown.
  float GetTotalDownloadProgress() const;
  /// Fetches the current request again as a retry.
  void ContinueDownloadAndCache();

  /// The request being fetched; null between requests.
  const DownloadRequestPtr& CurrentDownloadRequest() const { return current_; }
  /// The current request's progress, 0 to 1.
  float CurrentProgress() const { return currentProgress_; }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine DownloadRoutine();
  engine::Routine ControlLoop();
  void EnsureDownloading();
  void OnFileDownloaded(const DownloadRequestPtr& request, const DownloadedFilePtr& file);
  void Respond();
  void SetProgress(float progress);
  int FinishedSize() const;
  DownloadedFilePtr MakeResult(int status, const std::string& error, const std::string& contentType,
                               const std::string& body) const;

  std::deque<DownloadRequestPtr> downloadQueue_;
  DownloadedFiles downloadedFiles_;
  bool isLocked_ = false;
  DownloadRequestPtr current_;
  float currentProgress_ = 0.0f;
  float lastProgress_ = 0.0f;
  bool isTimeOut_ = false;
  bool willRetry_ = false;
  int tryCount_ = 0;
  uint64_t downloadRoutine_ = 0;  // 0 while no download routine runs
  uint64_t controlLoop_ = 0;      // 0 while no batch is watched
  uint64_t requestInFlight_ = 0;  // the HTTP request of the current attempt; 0 between attempts
  engine::Subscription completionSubscription_;
  engine::Event<const DownloadRequestPtr&, const DownloadedFilePtr&> downloadCompleted_;
  engine::Event<const DownloadedFiles&> allCompleted_;
  engine::Event<> connectionLost_;
  QelLog::QelLog log_{"QelDownloadManager", QelLog::DebugLevels::Error};
};

}  // namespace Qelvane::Plugins::QelDownload
