#pragma once

#include <optional>
#include <string_view>

#include "engine/render/RgbaImage.h"

namespace engine {

/// The largest picture DecodePng takes, pixels across or down; a bigger one is refused before it is unpacked.
inline constexpr int kMaxDecodedPngSide = 4096;

/// The picture in PNG bytes, as RGBA; none (logged) when the bytes are not a PNG picture or it is larger than
/// kMaxDecodedPngSide on a side.
std::optional<RgbaImage> DecodePng(std::string_view bytes);

}  // namespace engine
