#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Collider;
}

namespace Game::Zintar::Scripts::Behaviours {

/// How an obstacle moves in front of the goal.
enum class ObstacleType : int { GoalAligned = 0, RotateAroundGoal = 1 };

/// One obstacle piece as the bots see it: its collider, that collider's transform and its measured velocity.
struct Obstacle {
  /// The piece with its velocity in m/s.
  Obstacle(engine::Collider& collider, const engine::Vector3& velocity);

  engine::Ref<engine::Collider> Collider;
  engine::Ref<engine::Transform> Transform;
  /// m/s over the last sampling period.
  engine::Vector3 Velocity{0.0f};
};

/// On an obstacle object: samples its pieces' positions at most 45 times a second and keeps their velocities, so a
/// bot can aim where a piece will be a second later. The scene content sets the public fields before it is created.
class ObstacleContainer final : public engine::Component {
 public:
  /// Samples per second at most.
  static constexpr int kUpdatesPerSecond = 45;

  /// The obstacle's pieces.
  std::vector<engine::Ref<engine::Collider>> Obstacles;
  /// How the obstacle moves.
  ObstacleType MotionType = ObstacleType::GoalAligned;

  /// How the obstacle moves.
  ObstacleType Type() const { return MotionType; }
  /// Number of pieces.
  int ObstacleCount() const { return static_cast<int>(Obstacles.size()); }
  /// The piece at obstacleIndex with its last measured velocity; the index must lie below ObstacleCount.
  Obstacle Get(int obstacleIndex) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  std::vector<engine::Vector3> positions_;
  std::vector<engine::Vector3> velocities_;
  float time_ = 0.0f;
};

}  // namespace Game::Zintar::Scripts::Behaviours
