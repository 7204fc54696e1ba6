/*
 * Holds pictures as packed rows of four-byte pixels in r, g, b, a order and saves them as PNG
 * through stb_image_write.
 */
#include "engine/render/RgbaImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 4;

// In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Nothing is
// range-checked, so callers of At and Set must keep x and y inside the image.
size_t Offset(const RgbaImage& image, int x, int y) {
  return (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * kChannels;
}

}  // namespace

RgbaImage RgbaImage::Filled(int width, int height, Rgba8 color) {
  RgbaImage image;
  // A negative side counts as 0, which gives an image without pixels.
  image.width = std::max(0, width);
  image.height = std::max(0, height);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * kChannels);
  for (size_t at = 0; at < image.pixels.size(); at += kChannels) {
    image.pixels[at] = color.r;
    image.pixels[at + 1] = color.g;
    image.pixels[at + 2] = color.b;
    image.pixels[at + 3] = color.a;
  }
  return image;
}

Rgba8 RgbaImage::At(int x, int y) const {
  const size_t at = Offset(*this, x, y);
  return Rgba8{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void RgbaImage::Set(int x, int y, Rgba8 color) {
  const size_t at = Offset(*this, x, y);
  pixels[at] = color.r;
  pixels[at + 1] = color.g;
  pixels[at + 2] = color.b;
  pixels[at + 3] = color.a;
}

bool RgbaImage::SavePng(const std::filesystem::path& path) const {
  std::string failure;
  // The sides and the pixel buffer are separate fields that can disagree; the writer trusts the
  // sides and would read past a shorter buffer.
  if (Empty() || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kChannels) {
    failure = "the image has no pixels";
  } else if (stbi_write_png(path.c_str(), width, height, kChannels, pixels.data(), width * kChannels) == 0) {
    failure = "the file could not be written";
  }
  if (failure.empty()) return true;
  std::string message = "No PNG was saved to '";
  message += path.string();
  message += "': ";
  message += failure;
  message += '.';
  Log::Error(message);
  return false;
}

}  // namespace engine
