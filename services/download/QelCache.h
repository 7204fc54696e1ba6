#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace engine {
struct CacheFileResult;
}

namespace Qelvane::Plugins::QelDownload {

/// Named folders under the device's temporary-cache folder. Every path is checked to stay inside the cache
/// folder before anything is touched; errors are logged and the operation's neutral result returned, never thrown.
/// Made on first use, kept for the whole run.
class QelCache : public Utility::Singleton<QelCache> {
 public:
  /// "<temporary cache>/<folder>/".
  static std::string FolderPath(std::string_view cacheFolder);

  /// Creates the folder when absent.
  void CreateCacheIfNotExist(std::string_view cacheFolder);
  /// Writes the bytes to the file, creating its folder and replacing an earlier file; the full path written, or
  /// none when the write failed or the path was refused.
  std::optional<std::string> WriteFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                                       std::string_view bytes);
  /// Whether the file exists; false for a refused path.
  bool DoesFileExist(std::string_view cacheFolderName, std::string_view relativeFilePath);
  /// Moves the file into the destination folder under newFilePath (its old relative path when empty), never
  /// replacing a file already there.
  void MoveFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                std::string_view destinationFolder, std::string_view newFilePath);
  /// Deletes the folder with all its content when present.
  void DeleteDirectory(std::string_view relativeDirectoryPath);

 private:
  friend class Utility::Singleton<QelCache>;
  QelCache() = default;
  void Report(const engine::CacheFileResult& result, std::string_view prefix, bool asWarning) const;

  QelLog::QelLog log_{"QelCache", QelLog::DebugLevels::Warning};
};

}  // namespace Qelvane::Plugins::QelDownload
