#pragma once

#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Utility {

/// An axis-aligned box in world space, metres: a centre and the half sizes along each axis.
struct Bounds {
  /// The middle of the box.
  engine::Vector3 Center{0.0f};
  /// Half the box's size along each axis.
  engine::Vector3 Extents{0.0f};

  /// Center − Extents.
  engine::Vector3 Min() const { return Center - Extents; }
  /// Center + Extents.
  engine::Vector3 Max() const { return Center + Extents; }
  /// Whether the point lies inside the box, its faces included.
  bool Contains(const engine::Vector3& point) const {
    const engine::Vector3 min = Min();
    const engine::Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
};

}  // namespace Game::Zintar::Scripts::Utility
