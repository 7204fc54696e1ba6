/*
 * Checks a store address and logs either the address or an error; no page is opened. Open runs the
 * check first, and only text that fails it goes through the escaping, since text that passes holds
 * nothing but printable ASCII.
 */
#include "engine/device/LoggingStorePageOpener.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool IsPlainHttps(std::string_view url) {
  if (!url.starts_with("https://") || url.size() == 8) return false;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

// Blanks, control and non-ASCII bytes as %XX, so a hostile address cannot forge log lines.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) {
      // Room for three characters and the closing null: a newline becomes "%0A".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void LoggingStorePageOpener::Open(std::string_view url) {
  if (!IsPlainHttps(url)) {
    Log::Error("Refused to open the store page '" + Printable(url) + "': only a plain https address is opened.");
    return;
  }
  Log::Info("Would open the store page " + std::string(url));
}

}  // namespace engine
