/*
 * Projects two world points into the camera's viewport and spans a box between them that covers
 * the camera's full clip depth.
 */
#include "gameplay/shot/ViewportUtility.h"

#include <glm/common.hpp>

#include "engine/render/Camera.h"

namespace Game::Zintar::Scripts::Utility {

Bounds ViewportUtility::GetViewportBoundsFromWorld(const engine::Camera& camera, const engine::Vector3& wp1,
                                                   const engine::Vector3& wp2) {
  const engine::Vector3 p1 = camera.WorldToViewportPoint(wp1);
  const engine::Vector3 p2 = camera.WorldToViewportPoint(wp2);
  // Sorted per axis because projection can swap the points' order; the points' own depths are
  // dropped.
  const engine::Vector3 lo(glm::min(p1.x, p2.x), glm::min(p1.y, p2.y), camera.NearClipPlane());
  const engine::Vector3 hi(glm::max(p1.x, p2.x), glm::max(p1.y, p2.y), camera.FarClipPlane());
  Bounds box;
  box.Center = (lo + hi) * 0.5f;
  box.Extents = (hi - lo) * 0.5f;
  return box;
}

}  // namespace Game::Zintar::Scripts::Utility
