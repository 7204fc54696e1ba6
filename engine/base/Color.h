#pragma once

namespace engine {

/// An RGBA colour with each channel in 0..1 (values outside are kept, as for HDR colours).
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  /// Opacity: 0 transparent, 1 opaque.
  float a = 0.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
