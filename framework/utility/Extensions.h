#pragma once

#include "engine/base/Color.h"
#include "engine/core/Transform.h"

namespace Game::Scripts {

/// One-field changes of colours and vectors, for tweens and layout code.
namespace Extensions {

/// The colour with its alpha replaced.
inline engine::Color Alpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

/// The vector with its y replaced.
inline engine::Vector3 Y(engine::Vector3 vector, float y) {
  vector.y = y;
  return vector;
}

/// The vector with its z replaced.
inline engine::Vector3 Z(engine::Vector3 vector, float z) {
  vector.z = z;
  return vector;
}

}  // namespace Extensions

}  // namespace Game::Scripts
