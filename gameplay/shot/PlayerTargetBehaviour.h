#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;

/// A shooter's aim marker in the scene content: a ball and the spot it is aimed at. The aiming takes its targets
/// from the shooting area instead, so nothing reads it.
class PlayerTargetBehaviour final : public engine::Component {
 public:
  /// The ball aimed.
  engine::Ref<BallBehaviour> Ball;
  /// Where the ball is aimed.
  engine::Ref<engine::Transform> PlayerTargetTransform;
};

}  // namespace Game::Zintar::Scripts::Behaviours
