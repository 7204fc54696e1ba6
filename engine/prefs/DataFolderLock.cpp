#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // Non-blocking, so a FIFO put in its place cannot hold the start; a lock file that exists but cannot be written
  // (a read-only folder) still takes the lock when opened for reading.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  struct stat status {};
  if (fd_ >= 0 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(fd_);
    fd_ = -1;
    errno = EINVAL;
  }
  if (fd_ < 0) {
    Log::Warning("Data folder lock \"" + file.string() + "\" cannot be made (" + std::strerror(errno) +
                 "); nothing keeps a second game from using this folder at the same time");
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  const int reason = errno;
  close(fd_);
  fd_ = -1;
  if (reason == EWOULDBLOCK) {
    inUseElsewhere_ = true;
    return;
  }
  Log::Warning("Data folder lock \"" + file.string() + "\" cannot be taken (" + std::strerror(reason) +
               "); nothing keeps a second game from using this folder at the same time");
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace engine
