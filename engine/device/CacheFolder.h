#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// What a file operation of a CacheFolder did.
struct CacheFileResult {
  bool ok = false;             ///< whether the operation did what it was asked
  std::string error;           ///< why it failed; empty when ok
  std::filesystem::path path;  ///< the full path worked on (for a move, the destination); empty when refused

  explicit operator bool() const { return ok; }
};

/// File operations confined to one folder: every path is relative to it, and a path that is absolute, names "." or
/// "..", holds a NUL byte, or resolves (through links that exist) to a place outside the folder is refused before
/// anything is touched. Nothing throws; failures come back as results.
class CacheFolder {
 public:
  /// Confines operations to root, which is created when missing.
  explicit CacheFolder(std::filesystem::path root);
  /// The device's temporary-cache folder.
  static CacheFolder Temporary();

  /// The folder operations are confined to, resolved.
  const std::filesystem::path& Root() const { return root_; }

  /// The full path of a relative one when it stays inside the folder; refused otherwise (the folder itself is
  /// refused too: no operation works on the whole folder).
  CacheFileResult Resolve(std::string_view relative) const;

  /// Creates the folder and its parents when missing.
  CacheFileResult CreateFolder(std::string_view relative) const;
  /// Deletes the folder with everything in it; a missing one is not an error.
  CacheFileResult DeleteFolder(std::string_view relative) const;
  /// Writes the bytes to the file, creating its folder when missing and replacing an earlier file whole: the
  /// bytes go to a side file first, so a failed write leaves the earlier file as it was.
  CacheFileResult WriteBytes(std::string_view relative, std::string_view bytes) const;
  /// Whether a regular file is at the path; false for anything refused.
  bool FileExists(std::string_view relative) const;
  /// Moves a file, creating the destination's folder when missing; never replaces an existing destination.
  CacheFileResult MoveFile(std::string_view from, std::string_view to) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
