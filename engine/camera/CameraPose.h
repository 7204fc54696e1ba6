#pragma once

#include "engine/core/Transform.h"

namespace engine {

/// Where a camera is, where it looks and how wide it sees.
struct CameraPose {
  Vector3 position{0.0f};                    ///< world, metres
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world
  float fieldOfView = 60.0f;                 ///< vertical, degrees

  /// The pose a fraction t (0 to 1) of the way from a to b.
  static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
