/*
 * Decides which texts may serve as store hosts, store ids and package names, and builds store page
 * addresses from them. Both builders test the host first and return an empty text when it fails.
 * They differ on a bad id: BuildStoreUrl falls back to the built-in id, while BuildMarketUrl gives
 * up.
 */
#include "core/config/StoreUrl.h"

#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"

namespace Qelvane::Models {
namespace {

// Longer than any real store id, short enough that a hostile one cannot bloat an address.
constexpr size_t kMaxStoreIdLength = 150;

// The cast is needed because std::isalnum is undefined for negative values, which a byte above
// 0x7F becomes where char is signed.
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Dot-separated parts, none empty, each made of the allowed characters.
template <class Allowed>
bool IsDottedName(std::string_view text, Allowed allowed) {
  // The empty test has to come first, as front() and back() need at least one character. The
  // others catch an empty part at the start, the end or in the middle: ".a", "a." and "a..b" all
  // fail.
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
    return false;
  for (char c : text) {
    if (c != '.' && !allowed(c)) return false;
  }
  return true;
}

}  // namespace

bool IsValidStoreId(std::string_view id) {
  // A numeric id passes as a single part without dots. The length is tested first, so an overlong
  // text is never scanned.
  return id.size() <= kMaxStoreIdLength && IsDottedName(id, [](char c) { return IsLetterOrDigit(c) || c == '_'; });
}

bool IsValidStoreHost(std::string_view host) {
  return IsDottedName(host, [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (char c : text) {
    if (IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
      continue;
    }
    // Room for the percent sign, two hex digits and the closing null. The unsigned cast keeps the
    // number to two digits: a space gives "%20", the byte 0xC3 gives "%C3".
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
    encoded += escaped;
  }
  return encoded;
}

std::string BuildStoreUrl(engine::RuntimePlatform platform, std::string_view androidStoreHost,
                          std::string_view iosStoreHost, std::string_view storeId, std::string_view builtInId) {
  // Every platform other than iOS, the desktop included, takes the Android host and path.
  const bool ios = platform == engine::RuntimePlatform::IPhonePlayer;
  std::string_view host = ios ? iosStoreHost : androidStoreHost;
  if (!IsValidStoreHost(host)) {
    engine::Log::Warning("No store host is configured, so the app has no store page to open.");
    return {};
  }
  std::string_view id = storeId;
  if (!IsValidStoreId(id)) {
    // The id is cut before it is encoded, since encoding can triple its length: 150 bytes give at
    // most 450 characters.
    engine::Log::Error("The store id from the backend is not a package id (letters, digits, underscores, dots): '" +
                       PercentEncode(storeId.substr(0, kMaxStoreIdLength)) + "'; the built-in id is used.");
    id = builtInId;
  }
  std::string url = "https://" + std::string(host);
  url += ios ? "/app/id" : "/store/apps/details?id=";
  url += PercentEncode(id);
  return url;
}

bool IsValidPackageName(std::string_view packageName) {
  if (!IsValidStoreId(packageName) || packageName.find('.') == std::string_view::npos) return false;
  // Empty parts are ruled out above, so only the first character after the start or a dot is left
  // to test: "com.2play" fails at the 2, "com.play2" passes.
  bool partStart = true;
  for (char c : packageName) {
    if (partStart && std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
    partStart = c == '.';
  }
  return true;
}

std::string BuildMarketUrl(std::string_view androidStoreHost, std::string_view packageName) {
  if (!IsValidStoreHost(androidStoreHost)) {
    engine::Log::Warning("No store host is configured, so no store page is opened.");
    return {};
  }
  if (!IsValidPackageName(packageName)) {
    engine::Log::Error("The store id '" + PercentEncode(packageName.substr(0, kMaxStoreIdLength)) +
                       "' is not a package name (letters, digits, underscores, dots); no store page is opened.");
    return {};
  }
  // The name needs no encoding: it holds nothing but letters, digits, underscores and dots, which
  // PercentEncode would leave as they are.
  return "https://" + std::string(androidStoreHost) + "/store/apps/details?id=" + std::string(packageName);
}

}  // namespace Qelvane::Models
