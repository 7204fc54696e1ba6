/*
 * Converts between UTF-8 bytes and code points, one character per call and with no state kept.
 * Decode reports how many bytes it used and leaves advancing to the caller, while Append picks the
 * shortest encoding, the only form Decode accepts.
 */
#include "engine/base/Utf8.h"

namespace engine::Utf8 {

std::optional<std::pair<char32_t, size_t>> Decode(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The first byte is read before any length check, so at must be less than text.size().
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t point = 0;
  if (lead < 0x80) return std::pair{char32_t{lead}, size_t{1}};
  // The lead byte's high bits give the length and its low bits start the value. For C3 A9, 3
  // shifted left by 6 and joined with 0x29 gives U+00E9.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  } else {
    // Continuation bytes (0x80 to 0xBF) and leads from 0xF8 up end here.
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  // Indexed by length, this rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum
  // of 0x80.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  return std::pair{point, length};
}

void Append(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace engine::Utf8
