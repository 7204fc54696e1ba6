/*
 * Validates a backend address step by step and returns either the cleaned base URL or the first
 * reason for refusal. Check rejects unprintable bytes, splits the text into scheme, authority and
 * path, separates the port from the host, and then applies the host, plain-http and path rules.
 * The order matters: later steps rely on what earlier ones have excluded, and the loopback test
 * needs the host without its port.
 */
#include "core/config/BackendUrl.h"

#include <cctype>
#include <charconv>

namespace Qelvane::Models {
namespace {

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsHostnameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.';
}

// Letters, digits and hyphens in dot-separated labels, none of them empty.
bool IsHostname(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos)
    return false;
  for (char c : host) {
    if (!IsHostnameCharacter(c)) return false;
  }
  return true;
}

bool IsByte(std::string_view text) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "12a" fails. Empty text fails the parse, so front()
  // is not reached for it. "0" passes but "01" does not, as some parsers read a leading zero as
  // octal.
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 255 &&
         (text.size() == 1 || text.front() != '0');
}

// 127.0.0.0/8 written as four decimal parts.
bool IsLoopbackIpv4(std::string_view host) {
  for (int part = 0; part < 4; ++part) {
    size_t dot = host.find('.');
    std::string_view piece = part < 3 ? host.substr(0, dot) : host;
    // The first three parts need a dot after them and the fourth takes all that is left, so
    // "127.0.0" runs out of dots and "127.0.0.0.1" fails on "0.1".
    if ((part < 3 && dot == std::string_view::npos) || !IsByte(piece) || (part == 0 && piece != "127")) return false;
    host = part < 3 ? host.substr(dot + 1) : std::string_view();
  }
  return true;
}

// Compares exactly, so the host must already be in lower case.
bool IsLoopback(std::string_view host) { return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host); }

bool IsPort(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 65535;
}

bool IsPathCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::string_view("-._~/%!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

BackendUrl Refused(std::string_view address, std::string_view reason) {
  std::string error = "'";
  error += address;
  error += "' ";
  error += reason;
  return {{}, std::move(error)};
}

}  // namespace

BackendUrl BackendUrl::Check(std::string_view address) {
  for (char c : address) {
    auto byte = static_cast<unsigned char>(c);
    // Leaves only bytes 0x21 to 0x7e, so the messages that quote the address from here on are
    // printable ASCII.
    if (byte <= 0x20 || byte >= 0x7f) return {{}, "the address holds blanks, control or non-ASCII characters"};
  }
  const std::string lower = Lowercase(address);
  bool secure = lower.starts_with("https://");
  if (!secure && !lower.starts_with("http://")) return Refused(address, "is not an https address");
  // Lowercasing keeps the length, so the prefix lengths 8 and 7 found on the lowered copy also fit
  // the original, whose path keeps its case.
  std::string_view rest = address.substr(secure ? 8 : 7);
  std::string_view authority = rest.substr(0, rest.find('/'));
  std::string_view path = rest.substr(authority.size());
  if (authority.find('@') != std::string_view::npos) return Refused(address, "carries a user name");
  if (authority.find_first_of("?#") != std::string_view::npos || path.find_first_of("?#") != std::string_view::npos)
    return Refused(address, "has a query or fragment, which a base URL cannot have");

  std::string host = Lowercase(authority);
  std::string_view port;
  // A bracketed host has colons of its own, so its port starts only after "]:". In "[::1]:8080"
  // that is found at 4: the port starts at 6 and the host is the first 5 characters.
  size_t colon = host.starts_with("[") ? host.find("]:") : host.rfind(':');
  if (colon != std::string::npos) {
    size_t portStart = host.starts_with("[") ? colon + 2 : colon + 1;
    port = std::string_view(authority).substr(portStart);
    host = host.substr(0, host.starts_with("[") ? colon + 1 : colon);
    if (!IsPort(port)) return Refused(address, "has no valid port after its ':'");
  }
  // The only bracketed IPv6 host accepted is [::1], even over https.
  if (!IsHostname(host) && host != "[::1]") return Refused(address, "has no valid host name");
  if (!secure && !IsLoopback(host))
    return Refused(address, "uses plain http to another machine; use https, or http only to localhost");
  for (char c : path) {
    if (!IsPathCharacter(c)) return Refused(address, "has characters a URL path cannot hold");
  }

  // The host is known to be non-empty here, so trimming stops at the host or port at the latest
  // and cannot reach the slashes of the scheme.
  std::string url(address);
  while (url.ends_with('/')) url.pop_back();
  return {std::move(url), {}};
}

}  // namespace Qelvane::Models
