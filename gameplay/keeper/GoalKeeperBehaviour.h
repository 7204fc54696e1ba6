#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {

/// The goalkeeper of a field's goal. So far it takes its spots: placed at kick-off and walked to its playing
/// position. The scene content sets the public fields.
class GoalKeeperBehaviour final : public engine::Component {
 public:
  /// The keeper's animator, with the bools "LeftJump", "RightJump", "StayDown", "StayNormal", "StayUp",
  /// "SidestepLeft", "SidestepRight" and "Run".
  engine::Ref<engine::Animator> KeeperAnimator;

  /// Puts the keeper at the spot's position and rotation.
  void Initialize(engine::Transform& initialTransform);
  /// Runs to the target's position in duration seconds (linear), then takes its rotation and calls reachedTarget;
  /// a keeper within 0.1 of it arrives at once.
  void MoveTo(engine::Transform& target, float duration, std::function<void()> reachedTarget);
};

}  // namespace Game::Zintar::Scripts::Behaviours
