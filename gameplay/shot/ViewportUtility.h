#pragma once

#include "engine/core/Transform.h"
#include "gameplay/shot/Bounds.h"

namespace engine {
class Camera;
}

namespace Game::Zintar::Scripts::Utility {

/// Screen-space helpers for aiming.
class ViewportUtility {
 public:
  /// The viewport-space box spanned by two world points (in either order), reaching from the camera's near clip
  /// distance to its far one in depth, so only the points' x and y decide what it holds.
  static Bounds GetViewportBoundsFromWorld(const engine::Camera& camera, const engine::Vector3& wp1,
                                           const engine::Vector3& wp2);
};

}  // namespace Game::Zintar::Scripts::Utility
