#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "gameplay/shot/Bounds.h"

namespace Game::Zintar::Scripts::Behaviours {

class TargetBehaviour;

/// The goal's aiming frame: the plane touch points are projected onto, the goal mouth's corners, the box that
/// counts as on target and the snap targets. The scene content sets the fields.
class ShootingAreaBehaviour final : public engine::Component {
 public:
  /// Snap targets inside the goal.
  std::vector<engine::Ref<TargetBehaviour>> GoalTargets;
  /// Its forward is the goal plane's normal, its z the plane's depth.
  engine::Ref<engine::Transform> LookNormal;
  /// One corner of the goal mouth.
  engine::Ref<engine::Transform> Min;
  /// The goal mouth's opposite corner.
  engine::Ref<engine::Transform> Max;
  /// The on-target box's lower corner.
  engine::Ref<engine::Transform> TargetAreaMin;
  /// The on-target box's upper corner.
  engine::Ref<engine::Transform> TargetAreaMax;

  /// The point on the goal plane for a world point: projected along the normal onto the plane through the world
  /// origin, then moved to the plane's depth. Without a normal the point comes back unchanged (logged).
  engine::Vector3 GetProjection(const engine::Vector3& position) const;
  /// The box spanned by the on-target corners: centre their midpoint, extents half their difference.
  Utility::Bounds GetTargetBounds() const;
  /// The goal mouth's corners (Min's position, Max's position).
  std::pair<engine::Vector3, engine::Vector3> GetGoalMinMax() const;
  /// The snap targets.
  const std::vector<engine::Ref<TargetBehaviour>>& GetGoalTargets() const { return GoalTargets; }
};

}  // namespace Game::Zintar::Scripts::Behaviours
