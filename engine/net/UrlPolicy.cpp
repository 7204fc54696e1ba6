/*
 * Judges a URL by its text alone, without looking up the host. Bytes, scheme, authority and host
 * are checked in turn, and the first failure refuses it.
 */
#include "engine/net/UrlPolicy.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// Only the text is lowercased, so the prefix must already be lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The host of "host", "host:port", "[v6]" or "[v6]:port".
std::string_view HostOf(std::string_view authority) {
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    // The brackets stay, to match "[::1]" below; an unclosed one gives an empty host, which the
    // caller refuses.
    return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool IsHttpsOrLoopbackHttp(std::string_view url) {
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Some URL parsers read a backslash as a slash and would find a different host.
    if (byte <= 0x20 || byte >= 0x7f || c == '\\') return false;
  }
  const bool https = StartsWithNoCase(url, "https://");
  if (!https && !StartsWithNoCase(url, "http://")) return false;
  const std::string_view rest = url.substr(https ? 8 : 7);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;
  const std::string host = Lowercase(HostOf(authority));
  if (host.empty()) return false;
  return https || host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace engine
