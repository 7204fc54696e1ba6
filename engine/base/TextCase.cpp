#include "engine/base/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/Log.h"

namespace engine::TextCase {
namespace {

/// The C library's Unicode character tables, without touching the process's locale.
locale_t UnicodeLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr))
      Log::Warning("TextCase: no C.UTF-8 character tables on this system; only ASCII letters are upper-cased.");
    return made;
  }();
  return locale;
}

/// The code point starting at text[at] and its length in bytes; none for an invalid or overlong sequence.
std::optional<std::pair<char32_t, size_t>> Decode(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t point = 0;
  if (lead < 0x80) return std::pair{char32_t{lead}, size_t{1}};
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
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
  return std::pair{point, length};
}

void Encode(char32_t point, std::string& out) {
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

char32_t Upper(char32_t point) {
  if (point >= 'a' && point <= 'z') return point - ('a' - 'A');
  if (point < 0x80) return point;
  const locale_t locale = UnicodeLocale();
  if (locale == static_cast<locale_t>(nullptr)) return point;
  const wint_t upper = towupper_l(static_cast<wint_t>(point), locale);
  // A mapping outside Unicode or into the surrogates would not encode; such a character stays.
  if (upper > 0x10FFFF || (upper >= 0xD800 && upper <= 0xDFFF)) return point;
  return static_cast<char32_t>(upper);
}

}  // namespace

std::string ToUpper(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<std::pair<char32_t, size_t>> decoded = Decode(utf8, at);
    if (!decoded) {
      out += utf8[at];
      ++at;
      continue;
    }
    Encode(Upper(decoded->first), out);
    at += decoded->second;
  }
  return out;
}

}  // namespace engine::TextCase
