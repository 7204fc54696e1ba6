#pragma once

#include "engine/core/Transform.h"

namespace engine {

/// A half-line in world space: an origin and a unit direction.
struct Ray {
  Ray() = default;
  /// The direction is normalised; a zero direction stays zero.
  Ray(const Vector3& origin, const Vector3& direction)
      : origin(origin), direction(glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : direction) {}

  /// The point at this distance along the ray, in metres.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  Vector3 origin{0.0f};     ///< metres
  Vector3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

}  // namespace engine
