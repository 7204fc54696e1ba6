#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Qelvane::Models {

/// The address as a backend base URL, or the reason it is refused. A backend is reached over https; plain http is
/// allowed only to this machine (localhost, 127.x.x.x, [::1]), for a backend run beside the game. The base URL has
/// no user name, query or fragment; a trailing "/" is dropped so that request paths append cleanly.
struct BackendUrl {
  /// The accepted base URL; empty when refused.
  std::string url;
  /// Why the address was refused; empty when accepted.
  std::string error;

  /// Checks an address from config.json or the command line.
  static BackendUrl Check(std::string_view address);
};

}  // namespace Qelvane::Models
