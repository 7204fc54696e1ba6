#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"

namespace engine {

/// How a surface is drawn: a tint and a texture, by name. Renderers share one through a shared pointer.
struct Material {
  std::string name;
  /// Tint; white leaves the texture as it is.
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string textureName;  ///< empty: untextured
  /// How many times the texture repeats across each face of a mesh, along its two texture directions.
  glm::vec2 textureTiling{1.0f, 1.0f};
};

}  // namespace engine
