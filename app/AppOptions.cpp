/*
 * Turns the argument list into an AppOptions in a single pass from left to right, starting from
 * the default data folder. The small parsers at the top give back an empty optional for text they
 * cannot read whole, and ParseOptions turns that into an error message naming the flag. The first
 * error ends the pass, so whatever was read before it stays in the result beside the message. A
 * repeated flag overwrites its earlier value. What depends on several flags together is settled
 * after the loop, once all of them are known.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

using Qelvane::Plugins::QelLog::DebugLevels;

// Works on its own copy, byte by byte. The cast to unsigned char is needed because std::tolower is
// undefined for negative char values, which bytes above 127 have where char is signed.
std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Case is ignored but the word must be whole: "WARNING" gives Warning, while "warn" gives nothing.
std::optional<DebugLevels> ParseLevel(const std::string& text) {
  const std::string level = Lowercase(text);
  if (level == "debug") return DebugLevels::Debug;
  if (level == "info") return DebugLevels::Info;
  if (level == "warning") return DebugLevels::Warning;
  if (level == "error") return DebugLevels::Error;
  return std::nullopt;
}

// The end check makes the number fill the whole text, so "1.5" is read and "1.5s" is refused.
// std::from_chars also accepts "inf" and "nan", which the finite test turns away, and it reports
// an error for an empty text.
std::optional<double> ParseSeconds(const std::string& text) {
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0)
    return std::nullopt;
  return value;
}

// Reading into an unsigned type refuses "-1" instead of wrapping it to a huge seed, and a number
// above 64 bits comes back as a range error. 0 is a valid seed.
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Shared by --matches and both sides of --window. "0" and "-3" parse as numbers but fail the last
// test; "2147483648" does not fit an int and fails as out of range.
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value <= 0) return std::nullopt;
  return value;
}

/// "WxH" with both sides from 1 to kMaxWindowSide pixels.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
  constexpr int kMaxWindowSide = 16384;
  // The search runs on a lowercase copy, so "1280X720" works too; lowercasing keeps the length, so
  // the position also holds for the original text. For "1280x720" it is 4, giving the sides [0, 4)
  // and [5, 8). In "1x2x3" the height would be "2x3", which ParseCount refuses.
  const size_t cross = Lowercase(text).find('x');
  if (cross == std::string::npos) return std::nullopt;
  auto side = [&](size_t begin, size_t end) -> std::optional<int> {
    auto value = ParseCount(text.substr(begin, end - begin));
    if (!value || *value > kMaxWindowSide) return std::nullopt;
    return value;
  };
  auto width = side(0, cross);
  // With nothing after the x, begin equals the text's size, which substr allows; the empty side
  // then fails in ParseCount.
  auto height = side(cross + 1, text.size());
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

bool LooksLikeHttpUrl(const std::string& url) {
  for (const char* scheme : {"https://", "http://"}) {
    const std::string prefix = scheme;
    if (url.size() > prefix.size() && Lowercase(url.substr(0, prefix.size())) == prefix) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset, or the path would become relative to the
  // working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "zintar";
  const char* home = std::getenv("HOME");
  // Without a usable HOME the folder lands under the current directory.
  return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" / "share" / "zintar";
}

std::string UsageText(const std::string& program) {
  return "usage: " + program +
         " [--data-dir DIR] [--seconds S] [--matches N] [--seed N] [--offline | --online] [--backend-url URL]"
         " [--log-level debug|info|warning|error] [--window WxH] [--screenshot PATH]"
         " [--screenshots DIR]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  AppOptions& options = parsed.options;
  options.dataDir = DefaultDataDir();
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A reference to the element, not to the index, so flag still names the option after value()
    // has moved i on to its argument.
    const std::string& flag = arguments[i];
    // Takes the argument after the flag and moves i onto it, so the loop's own step then passes
    // over it. For "--seed 7" at index 0, i becomes 1 here and 2 in the loop. When nothing
    // follows, the error is already written, which is why callers just return parsed on an empty
    // result.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) {
        parsed.error = flag + " needs " + what;
        return std::nullopt;
      }
      return arguments[++i];
    };
    if (flag == "--help" || flag == "-h") {
      // Does not end the pass: a bad option after --help still yields an error.
      options.showHelp = true;
    } else if (flag == "--data-dir") {
      auto dir = value("a folder");
      if (!dir) return parsed;
      if (dir->empty()) {
        parsed.error = "--data-dir needs a folder, got an empty text";
        return parsed;
      }
      options.dataDir = *dir;
    } else if (flag == "--seconds") {
      auto text = value("a number of seconds");
      if (!text) return parsed;
      auto seconds = ParseSeconds(*text);
      if (!seconds) {
        parsed.error = "--seconds needs a positive number of seconds, got '" + *text + "'";
        return parsed;
      }
      options.seconds = *seconds;
    } else if (flag == "--matches") {
      auto text = value("a number of matches");
      if (!text) return parsed;
      auto matches = ParseCount(*text);
      if (!matches) {
        parsed.error = "--matches needs a whole number from 1 to 2147483647, got '" + *text + "'";
        return parsed;
      }
      options.matches = *matches;
    } else if (flag == "--seed") {
      auto text = value("a whole number");
      if (!text) return parsed;
      auto seed = ParseSeed(*text);
      if (!seed) {
        parsed.error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + *text + "'";
        return parsed;
      }
      options.seed = *seed;
    } else if (flag == "--offline" || flag == "--online") {
      Reachability wanted = flag == "--offline" ? Reachability::Offline : Reachability::Online;
      // System means neither flag has been seen yet. Repeating the same flag is accepted; the
      // opposite one is an error in either order.
      if (options.reachability != Reachability::System && options.reachability != wanted) {
        parsed.error = "--offline and --online cannot be used together";
        return parsed;
      }
      options.reachability = wanted;
    } else if (flag == "--backend-url") {
      auto url = value("an http or https address");
      if (!url) return parsed;
      // Also refuses an empty text, which in backendUrl would mean the configured address.
      if (!LooksLikeHttpUrl(*url)) {
        parsed.error = "--backend-url needs an http:// or https:// address, got '" + *url + "'";
        return parsed;
      }
      options.backendUrl = *url;
    } else if (flag == "--log-level") {
      auto text = value("one of debug, info, warning, error");
      if (!text) return parsed;
      auto level = ParseLevel(*text);
      if (!level) {
        parsed.error = "--log-level needs one of debug, info, warning, error, got '" + *text + "'";
        return parsed;
      }
      options.logLevel = *level;
    } else if (flag == "--window") {
      auto text = value("a size WxH");
      if (!text) return parsed;
      auto size = ParseWindowSize(*text);
      if (!size) {
        parsed.error = "--window needs a size WxH of 1 to 16384 pixels each, got '" + *text + "'";
        return parsed;
      }
      options.window = *size;
    } else if (flag == "--screenshot") {
      auto path = value("a file");
      if (!path) return parsed;
      if (path->empty()) {
        parsed.error = "--screenshot needs a file, got an empty text";
        return parsed;
      }
      options.screenshot = *path;
    } else if (flag == "--screenshots") {
      auto folder = value("a folder");
      if (!folder) return parsed;
      if (folder->empty()) {
        parsed.error = "--screenshots needs a folder, got an empty text";
        return parsed;
      }
      options.screenshotsDir = *folder;
    } else {
      parsed.error = "unknown option '" + flag + "'";
      return parsed;
    }
  }
  // Scripted matches are played offline unless --online asks for the backend.
  if (options.matches && options.reachability == Reachability::System) options.reachability = Reachability::Offline;
  return parsed;
}

}  // namespace app
