/*
 * Reads and changes files in named folders of the device's temporary cache, passing the disk work
 * to engine::CacheFolder. Folder and file are first joined into one relative path, and a failed
 * result goes to Report, which picks the log and the level. Callers see a failure only as an empty
 * optional or false, or not at all where the method returns nothing.
 */
#include "services/download/QelCache.h"

#include "engine/base/Log.h"
#include "engine/device/CacheFolder.h"

namespace Qelvane::Plugins::QelDownload {
namespace {

// Folder and file are joined as text and checked as one path, so neither half can climb out on its own.
std::string Joined(std::string_view folder, std::string_view file) {
  std::string path(folder);
  path += '/';
  path += file;
  return path;
}

}  // namespace

// A refused path is an attack or a bug, so it is said whatever the logger's switch; other failures are the
// logger's.
void QelCache::Report(const engine::CacheFileResult& result, std::string_view prefix, bool asWarning) const {
  // An empty result path marks a refusal. Other failures carry a path and go to the class's own
  // logger, as errors for creating and writing and as warnings for moving and deleting.
  if (result.path.empty()) {
    engine::Log::Error("QelCache: " + std::string(prefix) + result.error);
    return;
  }
  const std::string message = std::string(prefix) + result.error;
  if (asWarning) {
    log_.Warning(message);
  } else {
    log_.Error(message);
  }
}

std::string QelCache::FolderPath(std::string_view cacheFolder) {
  // With a cache root of "/tmp/cache", the folder "promo" gives "/tmp/cache/promo/". This only
  // builds text and creates nothing on disk.
  std::string path = engine::CacheFolder::Temporary().Root().string();
  path += '/';
  path += cacheFolder;
  path += '/';
  return path;
}

void QelCache::CreateCacheIfNotExist(std::string_view cacheFolder) {
  const engine::CacheFileResult result = engine::CacheFolder::Temporary().CreateFolder(cacheFolder);
  if (!result) Report(result, "", false);
}

std::optional<std::string> QelCache::WriteFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                                               std::string_view bytes) {
  const engine::CacheFileResult result =
      engine::CacheFolder::Temporary().WriteBytes(Joined(cacheFolderName, relativeFilePath), bytes);
  if (!result) {
    Report(result, "", false);
    return std::nullopt;
  }
  return result.path.string();
}

bool QelCache::DoesFileExist(std::string_view cacheFolderName, std::string_view relativeFilePath) {
  return engine::CacheFolder::Temporary().FileExists(Joined(cacheFolderName, relativeFilePath));
}

void QelCache::MoveFile(std::string_view cacheFolderName, std::string_view relativeFilePath,
                        std::string_view destinationFolder, std::string_view newFilePath) {
  // Moving "a/b.png" from "new" to "ready" with an empty new path gives "ready/a/b.png", while a
  // new path of "c.png" gives "ready/c.png".
  const std::string_view target = newFilePath.empty() ? relativeFilePath : newFilePath;
  const engine::CacheFileResult result = engine::CacheFolder::Temporary().MoveFile(
      Joined(cacheFolderName, relativeFilePath), Joined(destinationFolder, target));
  if (!result) Report(result, "Moving file failed ", true);
}

void QelCache::DeleteDirectory(std::string_view relativeDirectoryPath) {
  const engine::CacheFileResult result = engine::CacheFolder::Temporary().DeleteFolder(relativeDirectoryPath);
  if (!result) Report(result, "Deleting directory failed ", true);
}

}  // namespace Qelvane::Plugins::QelDownload
