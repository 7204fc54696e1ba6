/*
 * Reads, replaces, renames and probes files through POSIX calls, turning a failed call into a
 * short reason for the caller. Reading and probing judge the file by its open descriptor, so the
 * check and the use concern the same file even if the path changes meanwhile. Replacing depends on
 * a strict order: write a temporary file, flush it, close it, rename it, then flush the folder.
 * Descriptor does the closing on early returns.
 */
#include "engine/base/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(std::string_view what, int error) {
  std::string reason(what);
  reason += " (";
  reason += std::strerror(error);
  reason += ')';
  return reason;
}

/// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice, and by then the number may belong to
  // another file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  /// Closes now; the close's own error counts, as a full disk may only show there.
  int Close() {
    const int result = ::close(fd_);
    // Cleared even when the close failed, so the destructor does not close the number again.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

bool Exists(const fs::path& path) {
  std::error_code error;
  // The link itself is examined, so a dangling symbolic link counts as existing. A path that
  // cannot be examined counts as absent.
  return fs::exists(fs::symlink_status(path, error));
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Writes every byte, going on after interruptions and short writes; 0 or the error.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A short write leaves the rest in text, and the next round goes on from there.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace

FileRead ReadFileText(const fs::path& file) {
  FileRead result;
  // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.Open()) {
    // Saved first, because the stat below may overwrite errno.
    const int openError = errno;
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      result.error = "is not a regular file";
      result.refused = true;
    } else {
      result.error = Reason("cannot be opened", openError);
    }
    return result;
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) {
    result.error = Reason("cannot be examined", errno);
    return result;
  }
  const auto tooLong = [] {
    return "is longer than the " + std::to_string(kMaxReadFileBytes) + " bytes a file may have";
  };
  if (!S_ISREG(status.st_mode)) {
    result.error = "is not a regular file";
    result.refused = true;
    return result;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxReadFileBytes) {
    result.error = tooLong() + " (" + std::to_string(status.st_size) + " bytes)";
    result.refused = true;
    return result;
  }
  std::string text;
  // The reported size is only a first guess; the loop below copes with a file that grows or
  // shrinks meanwhile.
  text.resize(static_cast<size_t>(status.st_size));
  size_t filled = 0;
  // One byte past the limit is asked for, so a file that grows while it is read is still caught.
  char extra[4096];
  for (;;) {
    // Once the expected bytes are in, reads go to extra. A 10-byte file takes one read of 10 and a
    // second that returns 0 and ends the loop.
    char* into = filled < text.size() ? text.data() + filled : extra;
    const size_t room = filled < text.size() ? text.size() - filled : sizeof extra;
    const ssize_t got = ::read(fd.Get(), into, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = Reason("cannot be read", errno);
      return result;
    }
    if (got == 0) break;
    if (into == extra) text.append(extra, static_cast<size_t>(got));
    filled += static_cast<size_t>(got);
    if (filled > kMaxReadFileBytes) {
      result.error = tooLong();
      result.refused = true;
      return result;
    }
  }
  // Drops the unfilled tail when the file turned out shorter than its reported size.
  text.resize(filled);
  result.text = std::move(text);
  return result;
}

bool ReplaceFileText(const fs::path& file, std::string_view text, std::string& error) {
  // Being in the same folder keeps the rename within one file system, which rename needs to
  // replace the file in one step.
  const fs::path temporary = file.string() + ".tmp";
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644));
  if (!fd.Open()) {
    error = Reason("cannot create " + temporary.string(), errno);
    return false;
  }
  int failure = WriteAll(fd.Get(), text);
  // The bytes must be on the disk before the rename, or a crash could leave the new name pointing
  // at incomplete text.
  if (failure == 0 && ::fsync(fd.Get()) != 0) failure = errno;
  const int closeFailure = fd.Close();
  // The first failure is the one reported; a close error counts only when writing and flushing
  // succeeded.
  if (failure == 0) failure = closeFailure;
  if (failure == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
  if (failure != 0) {
    error = Reason("cannot write " + temporary.string() + " and rename it over the file", failure);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk once the folder is flushed.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failure here does not change the result, since the new text already stands under the file's
  // name.
  if (directory.Open()) ::fsync(directory.Get());
  return true;
}

std::optional<fs::path> MoveFileAside(const fs::path& file, std::string_view tag, std::string& error) {
  const std::string stamp = file.string() + "." + std::string(tag) + "-" + UtcStamp();
  fs::path aside = stamp;
  // The first clash gives "-2", because the unnumbered name counts as the first copy.
  for (int copy = 2; Exists(aside); ++copy) aside = stamp + "-" + std::to_string(copy);
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    error = Reason("cannot be renamed to " + aside.string(), errno);
    return std::nullopt;
  }
  return aside;
}

bool ProbeWritableFile(const fs::path& file, std::string& error) {
  if (Exists(file)) {
    // O_NONBLOCK: a FIFO with no reader fails at once instead of waiting for one.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Open()) {
      error = Reason("cannot be opened for writing", errno);
      return false;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
      error = "is not a regular file";
      return false;
    }
    return true;
  }
  // O_EXCL makes the open fail if the file appeared since the check, so the unlink below removes
  // only a file created here.
  Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644));
  if (!fd.Open()) {
    error = Reason("cannot be created", errno);
    return false;
  }
  fd.Close();
  ::unlink(file.c_str());
  return true;
}

}  // namespace engine
