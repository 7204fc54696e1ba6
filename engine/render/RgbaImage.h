#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// One pixel of an RgbaImage, each channel 0 to 255.
struct Rgba8 {
  uint8_t r = 0;  ///< red
  uint8_t g = 0;  ///< green
  uint8_t b = 0;  ///< blue
  uint8_t a = 0;  ///< opacity: 0 clear, 255 opaque

  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// A picture of 8-bit RGBA pixels, rows from the top (as in a PNG file), four bytes a pixel.
struct RgbaImage {
  /// Pixels across and from top to bottom.
  int width = 0;
  int height = 0;
  /// width × height × 4 bytes: r, g, b, a of each pixel, row after row from the top.
  std::vector<uint8_t> pixels;

  /// An image of the size filled with one colour.
  static RgbaImage Filled(int width, int height, Rgba8 color);

  /// Whether it has no pixels.
  bool Empty() const { return width <= 0 || height <= 0; }
  /// The pixel x from the left and y from the top; both must lie inside the image.
  Rgba8 At(int x, int y) const;
  /// Sets the pixel x from the left and y from the top; both must lie inside the image.
  void Set(int x, int y, Rgba8 color);
  /// Writes the image as a PNG file; false, with an error logged, when it is empty or cannot be written.
  bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace engine
