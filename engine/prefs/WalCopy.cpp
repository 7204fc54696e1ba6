/*
 * Sets a preferences file's write-ahead log aside and later counts the commits that the copy holds
 * past the recovered frames. The constructor makes the copy, CommitsAfter reads its header and
 * frame headers, and KeepAs or the destructor settles whether it survives. They share copy_, where
 * an empty path means there is nothing to read or remove.
 */
#include "engine/prefs/WalCopy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The log's layout: a 32-byte header, then frames of a 24-byte header and one page each; numbers are big-endian.
constexpr size_t kLogHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagicWithoutByteOrder = 0x377f0682;

// Each byte is widened before its shift, since a promoted int could overflow at the top byte.
// Bytes 00 00 10 00 give 4096.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

WalCopy::WalCopy(const fs::path& file) {
  const fs::path log = file.string() + "-wal";
  std::error_code error;
  // A failed file_size returns the largest value and so passes the size test, which is why error
  // is checked after it.
  if (!fs::is_regular_file(log, error) || fs::file_size(log, error) <= kLogHeaderBytes || error) return;
  const fs::path copy = file.string() + "-wal.at-open";
  fs::copy_file(log, copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    Log::Warning("Preferences log \"" + log.string() + "\" cannot be copied before its recovery (" +
                 error.message() + "); changes it holds past a damaged part would be lost without a copy");
    // Drops whatever a failed copy left behind; copy_ stays empty, so Taken reports false.
    fs::remove(copy, error);
    return;
  }
  copy_ = copy;
}

WalCopy::~WalCopy() {
  std::error_code error;
  if (!copy_.empty()) fs::remove(copy_, error);
}

std::optional<int> WalCopy::CommitsAfter(long recoveredFrames) const {
  std::ifstream in(copy_, std::ios::binary);
  std::array<unsigned char, kLogHeaderBytes> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  const uint32_t pageSize = BigEndian(&header[8]);
  const bool validPageSize = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  // The magic number's lowest bit may be either value, so it is masked off before comparing.
  if ((BigEndian(&header[0]) & ~1u) != kMagicWithoutByteOrder || !validPageSize) return std::nullopt;
  const uint32_t salt1 = BigEndian(&header[16]), salt2 = BigEndian(&header[20]);

  // Frames of this log generation carry its salts; a frame that ends a transaction names the database size.
  std::error_code error;
  const uintmax_t size = fs::file_size(copy_, error);
  if (error) return std::nullopt;
  // Rounds down to leave out a torn last frame: with 4096-byte pages, 12492 bytes give (12492 -
  // 32) / 4120 = 3 frames.
  const uintmax_t wholeFrames = (size - kLogHeaderBytes) / (kFrameHeaderBytes + pageSize);
  int commits = 0;
  std::array<unsigned char, kFrameHeaderBytes> frame{};
  // Frames count from 1, so after 2 recovered frames of 4096-byte pages reading starts at frame 3,
  // offset 32 + 2 * 4120 = 8272.
  for (uintmax_t index = static_cast<uintmax_t>(std::max(recoveredFrames, 0L)) + 1; index <= wholeFrames; ++index) {
    in.seekg(static_cast<std::streamoff>(kLogHeaderBytes + (index - 1) * (kFrameHeaderBytes + pageSize)));
    if (!in.read(reinterpret_cast<char*>(frame.data()), frame.size())) return std::nullopt;
    const bool thisGeneration = BigEndian(&frame[8]) == salt1 && BigEndian(&frame[12]) == salt2;
    if (thisGeneration && BigEndian(&frame[4]) != 0) ++commits;
  }
  return commits;
}

bool WalCopy::KeepAs(const fs::path& path) {
  std::error_code error;
  fs::rename(copy_, path, error);
  if (error) {
    Log::Error("Preferences log copy \"" + copy_.string() + "\" cannot be kept as \"" + path.string() + "\" (" +
               error.message() + ")");
    return false;
  }
  // Forgetting the old path keeps the destructor from removing anything there; after a failed move
  // it still removes the copy.
  copy_.clear();
  return true;
}

}  // namespace engine
