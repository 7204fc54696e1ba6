#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// A copy of the write-ahead log found beside a save at open, taken before SQLite recovers it: recovery stops at the
/// first damaged frame and silently drops every change committed after it, so the copy stays until the store has
/// compared what was recovered with what the log held. Created by the store's open; the copy is removed when this
/// is destroyed unless it was kept.
class WalCopy {
 public:
  /// Copies "<file>-wal" to "<file>-wal.at-open" when it holds more than its header; a copy that fails is logged.
  explicit WalCopy(const std::filesystem::path& file);
  /// Removes the copy unless KeepAs moved it.
  ~WalCopy();
  WalCopy(const WalCopy&) = delete;
  WalCopy& operator=(const WalCopy&) = delete;

  /// Whether a log was found and copied.
  bool Taken() const { return !copy_.empty(); }
  /// How many committed transactions the copy holds past the first recoveredFrames frames (the ones SQLite took);
  /// nullopt when its header is too damaged to tell, which means none of it was recovered.
  std::optional<int> CommitsAfter(long recoveredFrames) const;
  /// Moves the copy to the path, where it stays; false (logged) when it cannot be moved.
  bool KeepAs(const std::filesystem::path& path);

 private:
  std::filesystem::path copy_;
};

}  // namespace engine
