/*
 * Turns PNG bytes into an RGBA picture with stb_image, checking the byte count, signature, header
 * and side lengths before unpacking anything; each refusal is logged and returns no picture.
 */
#include "engine/render/PngDecoder.h"

#include <stb_image.h>

#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace engine {

std::optional<RgbaImage> DecodePng(std::string_view bytes) {
  // stb_image takes the length as an int, so a larger count would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Log::Error("A PNG picture of " + std::to_string(bytes.size()) + " bytes is too large to decode.");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // The size is read from the header first, so a hostile picture cannot make the decoder allocate without bound.
  if (length < 8 || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
      stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    Log::Error("The bytes are not a PNG picture.");
    return std::nullopt;
  }
  // Within this limit the RGBA output is at most 4096 x 4096 x 4 bytes, or 64 MiB.
  if (width > kMaxDecodedPngSide || height > kMaxDecodedPngSide) {
    Log::Error("A PNG picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is larger than the decoder takes.");
    return std::nullopt;
  }
  // The final 4 forces RGBA output; channels still reports what the file itself holds, so the copy
  // below must not size by it.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) {
    Log::Error(std::string("The PNG picture does not decode: ") + stbi_failure_reason());
    return std::nullopt;
  }
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::memcpy(image.pixels.data(), pixels, image.pixels.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
