#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::Utf8 {

/// The code point that starts at text[at] and its length in bytes; none for a stray, cut-short, overlong or
/// surrogate sequence.
std::optional<std::pair<char32_t, size_t>> Decode(std::string_view text, size_t at);

/// Appends the code point (at most U+10FFFF, no surrogate) in UTF-8.
void Append(char32_t point, std::string& out);

}  // namespace engine::Utf8
