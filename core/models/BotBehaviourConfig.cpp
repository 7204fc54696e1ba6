/*
 * Builds a bot configuration between two authored ones by linear blending, leaving both inputs
 * unchanged.
 */
#include "core/models/BotBehaviourConfig.h"

#include <algorithm>

namespace Game::Scripts::Models {

BotBehaviourConfig BotBehaviourConfig::Lerp(const BotBehaviourConfig& easierConfig,
                                            const BotBehaviourConfig& harderConfig, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const CharacterStats& a = easierConfig.BotStats;
  const CharacterStats& b = harderConfig.BotStats;
  BotBehaviourConfig blended;
  blended.StateMachine = easierConfig.StateMachine;
  CharacterStats& stats = blended.BotStats;
  // A stat missing from this list keeps its default, so a new stat that should blend must be added
  // here. BaseSpeed 4 and 6 at t 0.25 give 4 + 2 × 0.25 = 4.5.
  for (float CharacterStats::*stat :
       {&CharacterStats::Acceleration, &CharacterStats::BaseSpeed, &CharacterStats::BoostSpeed,
        &CharacterStats::ChargeDuration, &CharacterStats::FurySpeed, &CharacterStats::ManeuverAbility,
        &CharacterStats::MaxRotationSpeed, &CharacterStats::ShootingElevation, &CharacterStats::ShootingPower,
        &CharacterStats::SlidingPower, &CharacterStats::SnappingAngle, &CharacterStats::ChasingAbility,
        &CharacterStats::SlidingProbability})
    stats.*stat = a.*stat + (b.*stat - a.*stat) * t;
  return blended;
}

}  // namespace Game::Scripts::Models
