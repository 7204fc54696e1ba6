#pragma once

#include <filesystem>

namespace engine {

/// An exclusive lock on the lock file of a data folder, so that a second running game cannot play on the same save
/// and overwrite the first one's progress. The bring-up takes it before the save opens and holds it until exit; the
/// system releases it when the process ends, however it ends.
class DataFolderLock {
 public:
  /// The lock file inside the data folder.
  static constexpr const char* kFileName = "instance.lock";

  /// Creates the folder if needed and tries the lock once, without waiting. A folder whose lock file cannot be made
  /// (it cannot be written, say) is logged and left unlocked: nothing is saved there either.
  explicit DataFolderLock(const std::filesystem::path& dataDir);
  /// Releases the lock.
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Whether another process holds the folder's lock: the game must not run on this folder.
  bool InUseElsewhere() const { return inUseElsewhere_; }

 private:
  int fd_ = -1;
  bool inUseElsewhere_ = false;
};

}  // namespace engine
