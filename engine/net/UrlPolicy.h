#pragma once

#include <string_view>

namespace engine {

/// Whether an address from outside (a backend reply) may be fetched: https to any host, plain http only to this
/// machine (127.0.0.1, localhost, [::1]), and never with user information ("user@host"), blanks or control bytes.
bool IsHttpsOrLoopbackHttp(std::string_view url);

}  // namespace engine
