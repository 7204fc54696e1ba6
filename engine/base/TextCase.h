#pragma once

#include <string>
#include <string_view>

namespace engine::TextCase {

/// The UTF-8 text with every character upper-cased by its simple Unicode mapping (é → É, ж → Ж, ς → Σ), in no
/// particular language's rules; bytes that are not valid UTF-8 are kept as they are.
std::string ToUpper(std::string_view utf8);

}  // namespace engine::TextCase
