#pragma once

#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {

/// The three points of a shot's quadratic curve: from the ball (Start) bent towards Control to the target (End),
/// B(t) = (1 − t)²·Start + 2(1 − t)t·Control + t²·End for t in 0..1. World positions in metres.
class ShootPath {
 public:
  /// A path of three points at the origin.
  ShootPath() = default;
  /// The curve from start through control to end.
  ShootPath(const engine::Vector3& start, const engine::Vector3& control, const engine::Vector3& end)
      : start_(start), control_(control), end_(end) {}

  /// Where the ball starts.
  const engine::Vector3& Start() const { return start_; }
  /// The point the curve bends towards.
  const engine::Vector3& Control() const { return control_; }
  /// Where the curve ends: the target on the goal plane.
  const engine::Vector3& End() const { return end_; }

 private:
  engine::Vector3 start_{0.0f};
  engine::Vector3 control_{0.0f};
  engine::Vector3 end_{0.0f};
};

}  // namespace Game::Zintar::Scripts::Behaviours
