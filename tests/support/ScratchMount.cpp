/*
 * Mounts a tmpfs or a read-only bind view on a fresh temporary folder and takes both down again.
 * The factories create the folder through the private constructor, mount on it, and report a
 * refusal as text instead of throwing. The mounted flag tells the destructor whether there is
 * anything to unmount.
 */
#include "tests/support/ScratchMount.h"

#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace testing_support {

ScratchMount::ScratchMount() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zintar-mount-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) point_ = pattern;
}

ScratchMount::ScratchMount(ScratchMount&& other) noexcept
    : point_(std::move(other.point_)), mounted_(std::exchange(other.mounted_, false)), problem_(other.problem_) {
  // A moved-from path has no specified value, so it is cleared; the source's destructor then
  // removes nothing.
  other.point_.clear();
}

ScratchMount::~ScratchMount() {
  // Unmounting comes first, so that the removal meets the bare folder and not the mounted
  // contents.
  if (mounted_) umount2(point_.c_str(), MNT_DETACH);
  std::error_code error;
  if (!point_.empty()) std::filesystem::remove_all(point_, error);
}

ScratchMount ScratchMount::SmallTmpfs(size_t bytes) {
  ScratchMount mount;
  const std::string options = "size=" + std::to_string(bytes);
  if (mount.point_.empty() || ::mount("tmpfs", mount.point_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    mount.problem_ = std::string("mounting a tmpfs is refused here: ") + std::strerror(errno);
    return mount;
  }
  mount.mounted_ = true;
  return mount;
}

ScratchMount ScratchMount::ReadOnlyView(const std::filesystem::path& folder) {
  ScratchMount mount;
  if (mount.point_.empty() || ::mount(folder.c_str(), mount.point_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    mount.problem_ = std::string("bind mounting is refused here: ") + std::strerror(errno);
    return mount;
  }
  mount.mounted_ = true;
  // A bind mount takes its read-only flag only from a remount.
  if (::mount(nullptr, mount.point_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    // The message is built before the unmount, which could overwrite errno.
    mount.problem_ = std::string("remounting read-only is refused here: ") + std::strerror(errno);
    umount2(mount.point_.c_str(), MNT_DETACH);
    mount.mounted_ = false;
  }
  return mount;
}

}  // namespace testing_support
