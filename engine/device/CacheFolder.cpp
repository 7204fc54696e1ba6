/*
 * Runs file operations inside one root folder. Each operation first passes its relative path
 * through Resolve, which checks the text, follows existing links and compares the outcome with the
 * resolved root; the operation then works only on the full path that comes back. File system calls
 * take an error_code, and their failures are turned into a CacheFileResult. A result from
 * Resolve's refusal has no path, while a failure after it carries the path being worked on.
 */
#include "engine/device/CacheFolder.h"

#include <fstream>
#include <system_error>

#include "engine/device/Device.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

CacheFileResult Failed(std::string error, fs::path path = {}) {
  return CacheFileResult{false, std::move(error), std::move(path)};
}

CacheFileResult Done(fs::path path) { return CacheFileResult{true, {}, std::move(path)}; }

// Whether inner is root or lies below it, comparing whole components.
bool IsInside(const fs::path& inner, const fs::path& root) {
  // Walking components rather than characters keeps "/a/bc" from counting as inside "/a/b": "bc"
  // differs from "b". Equal paths count as inside, so Resolve tests for the root separately.
  auto innerPart = inner.begin();
  for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++innerPart) {
    if (rootPart->empty()) continue;  // the trailing separator of "a/b/"
    if (innerPart == inner.end() || *innerPart != *rootPart) return false;
  }
  return true;
}

std::string Quoted(std::string_view relative) { return "\"" + std::string(relative) + "\""; }

}  // namespace

CacheFolder::CacheFolder(fs::path root) {
  std::error_code error;
  fs::create_directories(root, error);
  // The root must have its links followed as well, because Resolve compares it with paths whose
  // links were followed; otherwise a root reached through a link would seem to contain nothing.
  root_ = fs::weakly_canonical(root, error);
  if (error) root_ = root.lexically_normal();
}

CacheFolder CacheFolder::Temporary() { return CacheFolder(Device::TemporaryCachePath()); }

CacheFileResult CacheFolder::Resolve(std::string_view relative) const {
  if (relative.empty()) return Failed("An empty path names the whole cache folder; it is refused.");
  if (relative.find('\0') != std::string_view::npos) return Failed("A path with a NUL byte is refused.");
  const fs::path path(relative);
  // Joining such a path with operator/ could discard root_ altogether. The root name and root
  // directory are tested too, since on Windows "C:x" and "\x" have one without being absolute.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
    return Failed("The absolute path " + Quoted(relative) + " is refused: paths are relative to the cache folder.");
  for (const fs::path& part : path) {
    // Refused even where the path would stay inside, as in "a/../b", so the check doesn't depend
    // on what exists on disk.
    if (part == ".." || part == ".")
      return Failed("The path " + Quoted(relative) + " is refused: it names \".\" or \"..\".");
  }
  std::error_code error;
  // Links that exist are followed, so one that points out of the folder is caught here.
  const fs::path resolved = fs::weakly_canonical(root_ / path, error);
  if (error) return Failed("The path " + Quoted(relative) + " does not resolve: " + error.message());
  // The equality test catches a link inside the folder that points back at the root.
  if (!IsInside(resolved, root_) || resolved == root_)
    return Failed("The path " + Quoted(relative) + " leads out of the cache folder; it is refused.");
  return Done(resolved);
}

CacheFileResult CacheFolder::CreateFolder(std::string_view relative) const {
  CacheFileResult resolved = Resolve(relative);
  if (!resolved) return resolved;
  std::error_code error;
  fs::create_directories(resolved.path, error);
  if (error || !fs::is_directory(resolved.path, error))
    return Failed("The folder " + resolved.path.string() + " cannot be created: " + error.message(), resolved.path);
  return resolved;
}

CacheFileResult CacheFolder::DeleteFolder(std::string_view relative) const {
  CacheFileResult resolved = Resolve(relative);
  if (!resolved) return resolved;
  std::error_code error;
  fs::remove_all(resolved.path, error);
  if (error)
    return Failed("The folder " + resolved.path.string() + " cannot be deleted: " + error.message(), resolved.path);
  return resolved;
}

CacheFileResult CacheFolder::WriteBytes(std::string_view relative, std::string_view bytes) const {
  CacheFileResult resolved = Resolve(relative);
  if (!resolved) return resolved;
  const fs::path& path = resolved.path;
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error)
    return Failed("The folder of " + path.string() + " cannot be created: " + error.message(), path);
  // The side file lies next to the target ("map.bin" is written as "map.bin.part"), so the rename
  // stays within one folder and needs no copy.
  fs::path side = path;
  side += ".part";
  {
    std::ofstream out(side, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test because buffered bytes may fail only when flushed; the stream state
    // also still holds a failed open or write.
    out.close();
    if (!out) {
      fs::remove(side, error);
      return Failed("The file " + path.string() + " cannot be written.", path);
    }
  }
  fs::rename(side, path, error);
  if (error) {
    // A separate code, so that the clean-up doesn't overwrite the rename's error before it is
    // reported.
    std::error_code ignored;
    fs::remove(side, ignored);
    return Failed("The file " + path.string() + " cannot be written: " + error.message(), path);
  }
  return resolved;
}

bool CacheFolder::FileExists(std::string_view relative) const {
  CacheFileResult resolved = Resolve(relative);
  std::error_code error;
  return resolved && fs::is_regular_file(resolved.path, error);
}

CacheFileResult CacheFolder::MoveFile(std::string_view from, std::string_view to) const {
  CacheFileResult source = Resolve(from);
  if (!source) return source;
  CacheFileResult target = Resolve(to);
  if (!target) return target;
  std::error_code error;
  if (!fs::is_regular_file(source.path, error))
    return Failed("There is no file " + source.path.string() + " to move.", target.path);
  // symlink_status looks at the entry itself, so a link whose target is missing also counts as
  // existing and isn't replaced.
  if (fs::exists(fs::symlink_status(target.path, error)))
    return Failed("The file " + target.path.string() + " already exists; it is not replaced.", target.path);
  // Done only after both checks, so a refused move leaves no new folders behind.
  fs::create_directories(target.path.parent_path(), error);
  if (error)
    return Failed("The folder of " + target.path.string() + " cannot be created: " + error.message(), target.path);
  fs::rename(source.path, target.path, error);
  if (error)
    return Failed("The file " + source.path.string() + " cannot be moved: " + error.message(), target.path);
  return target;
}

}  // namespace engine
