#pragma once

#include <string>
#include <string_view>

namespace engine::RightToLeftText {

/// Text of a right-to-left language in the order a left-to-right renderer must draw it to read right: the
/// characters from last to first, each keeping its combining marks after it, with runs of left-to-right text
/// (Latin letters and digits, and the spaces and punctuation between them) kept in reading order, and paired
/// brackets mirrored. Letters are not joined into their contextual forms; that is the renderer's. Bytes that are not
/// valid UTF-8 move as single characters.
std::string ToVisualOrder(std::string_view logical);

}  // namespace engine::RightToLeftText
