#pragma once

#include <memory>

#include "flow/CustomizationsSet.h"

namespace engine {
struct AnimatorController;
}

namespace Game::Scripts::Models {

/// Movement and shooting stats of an authored character.
struct CharacterStats {
  float BaseSpeed = 0.0f;
  float BoostSpeed = 0.0f;
  float FurySpeed = 0.0f;
  float ManeuverAbility = 0.0f;
  float Acceleration = 0.0f;
  /// Seconds.
  float ChargeDuration = 0.0f;
  float MaxRotationSpeed = 0.0f;
  float ShootingPower = 0.0f;
  float ShootingElevation = 0.0f;
  float SnappingAngle = 0.0f;
  float SlidingPower = 0.0f;
  float ChasingAbility = 0.0f;
  float SlidingProbability = 0.0f;
  float TacklePriority = 0.0f;
  /// The five outfit-set bonuses.
  Models::SetBonuses SetBonuses;
};

/// An authored bot configuration: the animator controller it runs and its stats.
struct BotBehaviourConfig {
  std::shared_ptr<const engine::AnimatorController> StateMachine;
  CharacterStats BotStats;

  /// A new config with the easier config's controller and every movement and shooting stat blended
  /// a + (b - a) * t from easier (a) to harder (b), t clamped to 0..1; the tackle priority and the set bonuses
  /// keep a new config's defaults.
  static BotBehaviourConfig Lerp(const BotBehaviourConfig& easierConfig, const BotBehaviourConfig& harderConfig,
                                 float t);
};

}  // namespace Game::Scripts::Models
