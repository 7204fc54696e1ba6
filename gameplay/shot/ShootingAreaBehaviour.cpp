/*
 * Answers the geometric questions of aiming from transforms set in the scene content. Positions
 * are read on every call, so moved markers take effect at once, and a missing marker is logged and
 * replaced by a fallback.
 */
#include "gameplay/shot/ShootingAreaBehaviour.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

// A missing corner is a content fault: the area still answers, at the world origin.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& transform, const char* field,
                           const engine::GameObject& owner) {
  if (const engine::Transform* live = transform.Get()) return live->Position();
  std::string message = "Shooting area '";
  message += owner.Name();
  message += "' has no ";
  message += field;
  message += " transform; it reads as the origin.";
  engine::Log::Error(message);
  return engine::Vector3(0.0f);
}

}  // namespace

engine::Vector3 ShootingAreaBehaviour::GetProjection(const engine::Vector3& position) const {
  const engine::Transform* normal = LookNormal.Get();
  if (normal == nullptr) {
    engine::Log::Error("Shooting area '" + GetGameObject().Name() + "' has no look normal; the point is not projected.");
    return position;
  }
  const engine::Vector3 n = normal->Forward();
  // Removes the part of the position along n, which needs n to be of unit length. With n (0, 0, 1)
  // and the plane at z 20, (2, 3, 5) becomes (2, 3, 0) and then (2, 3, 20).
  engine::Vector3 projected = position - glm::dot(position, n) * n;
  projected.z = normal->Position().z;
  return projected;
}

Utility::Bounds ShootingAreaBehaviour::GetTargetBounds() const {
  const engine::Vector3 min = PositionOf(TargetAreaMin, "target area min", GetGameObject());
  const engine::Vector3 max = PositionOf(TargetAreaMax, "target area max", GetGameObject());
  // Corners (-3, 0, 20) and (3, 2, 20) give centre (0, 1, 20) and extents (3, 1, 0). Corners
  // swapped on an axis give a negative extent, and Contains then rejects every point.
  return {.Center = (min + max) * 0.5f, .Extents = (max - min) * 0.5f};
}

std::pair<engine::Vector3, engine::Vector3> ShootingAreaBehaviour::GetGoalMinMax() const {
  return {PositionOf(Min, "goal min", GetGameObject()), PositionOf(Max, "goal max", GetGameObject())};
}

}  // namespace Game::Zintar::Scripts::Behaviours
