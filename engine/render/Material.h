#pragma once

#include <string>

namespace engine {

/// A linear RGBA colour, each channel 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  bool operator==(const Color&) const = default;
};

/// How a surface is drawn: a tint and a texture, by name. Renderers share one through a shared pointer.
struct Material {
  std::string name;
  Color color;
  std::string textureName;  ///< empty: untextured
};

}  // namespace engine
