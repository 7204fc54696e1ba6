#pragma once

#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

/// A snap target inside the goal: a shot landing near it is pulled onto it, the target with the greatest weight
/// over distance winning.
class TargetBehaviour final : public engine::Component {
 public:
  /// A target of radius range (metres) and the given weight.
  TargetBehaviour(float range, float weight) : range_(range), weight_(weight) {}

  /// Radius around the target, metres.
  float GetRange() const { return range_; }
  /// How strongly the target pulls a shot.
  float GetWeight() const { return weight_; }

 private:
  float range_ = 0.0f;
  float weight_ = 0.0f;
};

}  // namespace Game::Zintar::Scripts::Behaviours
