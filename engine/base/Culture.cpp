/*
 * Chooses number separators from a language name and holds one device culture for the whole
 * process. FromName normalizes the name, looks up the part before the first hyphen in two language
 * tables and falls back to "." and "," when neither has it. Device fills a shared slot from the
 * environment on its first call; SetDevice overwrites that slot, and if it runs first, Device does
 * not read the environment.
 */
#include "engine/base/Culture.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

constexpr std::array<std::string_view, 8> kDotGroupLanguages = {"de", "es", "it", "pt", "tr", "nl", "id", "da"};
constexpr std::array<std::string_view, 8> kSpaceGroupLanguages = {"fr", "ru", "pl", "cs", "sv", "nb", "fi", "uk"};

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// "de_de" and "DE-DE" both become "de-DE": lower-case language, upper-case two-letter region.
std::string NormalizedName(std::string_view name) {
  std::string normalized;
  size_t part = 0;
  size_t partStart = 0;
  // Runs one step past the end so the last piece, which has no separator after it, is added too.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '-' && name[i] != '_') continue;
    const std::string_view piece = name.substr(partStart, i - partStart);
    if (part > 0) normalized += '-';
    // "zh_hans_cn" becomes "zh-hans-CN": a later piece that is not two characters long keeps its
    // case.
    for (const char ch : piece) normalized += part == 0 ? Lower(ch) : (piece.size() == 2 ? Upper(ch) : ch);
    ++part;
    partStart = i + 1;
  }
  return normalized;
}

bool Contains(const std::array<std::string_view, 8>& languages, std::string_view language) {
  for (const std::string_view candidate : languages) {
    if (candidate == language) return true;
  }
  return false;
}

std::optional<Culture>& DeviceOverride() {
  static std::optional<Culture> device;
  return device;
}

}  // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)) {}

const Culture& Culture::Invariant() {
  static const Culture invariant("", ".", ",");
  return invariant;
}

Culture Culture::FromName(std::string_view name) {
  if (name.empty()) return Invariant();
  std::string normalized = NormalizedName(name);
  // A view into normalized, so it must be compared before normalized is moved into the result.
  // Without a hyphen, find gives npos and the whole name is the language.
  const std::string_view language = std::string_view(normalized).substr(0, normalized.find('-'));
  if (language == "en") return Culture(std::move(normalized), ".", ",");
  if (Contains(kDotGroupLanguages, language)) return Culture(std::move(normalized), ",", ".");
  if (Contains(kSpaceGroupLanguages, language)) return Culture(std::move(normalized), ",", std::string(kNoBreakSpace));
  Log::Warning("Culture \"" + normalized + "\" is not in the number-format table; using en-US separators");
  return Culture(std::move(normalized), ".", ",");
}

Culture Culture::Device() {
  std::optional<Culture>& device = DeviceOverride();
  if (!device) device = FromEnvironment();
  return *device;
}

void Culture::SetDevice(Culture culture) { DeviceOverride() = std::move(culture); }

Culture Culture::FromEnvironment() {
  std::string_view locale;
  // An empty variable counts as unset, and the search goes on to the next one.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // Drop the encoding and modifier: "de_DE.UTF-8@euro" names the culture "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut so that "C.UTF-8" matches too; an empty locale stops here because
  // FromName would turn it into the invariant culture.
  if (locale.empty() || locale == "C" || locale == "POSIX") return FromName("en-US");
  return FromName(locale);
}

}  // namespace engine
