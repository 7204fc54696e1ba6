#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// A file system mounted for one test and unmounted when destroyed: a small tmpfs that a test can fill, or a
/// read-only view of a folder. Mounting needs the right to mount; where it is refused, Mounted() is false and
/// Problem() says why, for the test to skip with.
class ScratchMount {
 public:
  /// A tmpfs of the size in bytes, mounted on a fresh folder.
  static ScratchMount SmallTmpfs(size_t bytes);
  /// The folder bound read-only onto a fresh folder; writes through MountPoint() fail as on read-only media.
  static ScratchMount ReadOnlyView(const std::filesystem::path& folder);

  ScratchMount(ScratchMount&& other) noexcept;
  ScratchMount& operator=(ScratchMount&&) = delete;
  ~ScratchMount();

  bool Mounted() const { return mounted_; }
  const std::string& Problem() const { return problem_; }
  /// Where the file system is mounted; valid while this lives.
  const std::filesystem::path& MountPoint() const { return point_; }

 private:
  ScratchMount();

  std::filesystem::path point_;
  bool mounted_ = false;
  std::string problem_;
};

}  // namespace testing_support
