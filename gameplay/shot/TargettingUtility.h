#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Zintar::Scripts::Behaviours {
class TargetBehaviour;
}

namespace Game::Zintar::Scripts::Utility {

/// Picks the snap target a shot is pulled onto.
class TargettingUtility {
 public:
  /// The first live target with the highest weight over distance from position (world units), when that score is
  /// above 0; null otherwise.
  static Behaviours::TargetBehaviour* GetBestTarget(
      const engine::Vector3& position, const std::vector<engine::Ref<Behaviours::TargetBehaviour>>& targets);
};

}  // namespace Game::Zintar::Scripts::Utility
