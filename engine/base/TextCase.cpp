#include "engine/base/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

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
    const std::optional<std::pair<char32_t, size_t>> decoded = Utf8::Decode(utf8, at);
    if (!decoded) {
      out += utf8[at];
      ++at;
      continue;
    }
    Utf8::Append(Upper(decoded->first), out);
    at += decoded->second;
  }
  return out;
}

}  // namespace engine::TextCase
