#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The largest file the game reads (content, terms, settings), in bytes; a longer one is not read at all.
inline constexpr std::uintmax_t kMaxReadFileBytes = std::uintmax_t{8} << 20;

/// The outcome of reading a file whole.
struct FileRead {
  /// The file's bytes; none when it could not be read.
  std::optional<std::string> text;
  /// Why there is no text, to follow the file's name: "is not a regular file", "cannot be opened (...)".
  std::string error;
  /// Whether something is there that is proven not a readable file: not a regular file, or too long. Unlike a
  /// file that could not be opened (no permission, an I/O error), such a file may be moved aside and replaced.
  bool refused = false;
  /// Whether the text was read.
  explicit operator bool() const { return text.has_value(); }
};

/// Reads a regular file of at most kMaxReadFileBytes whole. A FIFO, a device or a folder is refused without
/// blocking or reading from it.
FileRead ReadFileText(const std::filesystem::path& file);

/// Writes the text to a temporary file beside the file, flushes it to the disk and renames it over the file, so
/// the file holds either its old or its new text, never a part. False with the reason when any step fails; the
/// temporary file is then removed and the file is left as it was.
bool ReplaceFileText(const std::filesystem::path& file, std::string_view text, std::string& error);

/// Renames the file to "<file>.<tag>-<UTC time>" (with "-2", "-3"... when that name is taken); the new path, or none
/// with the reason.
std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file, std::string_view tag,
                                                   std::string& error);

/// Whether a regular file can be written at the path: an existing one is opened for writing without being
/// changed; a missing one is created and removed again. False with the reason otherwise (a missing folder, a
/// folder or FIFO at the path, no permission, a read-only file system).
bool ProbeWritableFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
