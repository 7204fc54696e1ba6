/*
 * Checks how two bot configurations are blended into one. Config gives every stat its own value
 * derived from a base, so that a stat blended from the wrong field gives a wrong number. Lerp is
 * then compared field by field, including the fields it does not blend, and at factors outside 0
 * to 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/models/BotBehaviourConfig.h"
#include "engine/animation/AnimatorController.h"

namespace {

using Game::Scripts::Models::BotBehaviourConfig;
using Game::Scripts::Models::CharacterStats;

BotBehaviourConfig Config(float base, std::shared_ptr<const engine::AnimatorController> controller) {
  BotBehaviourConfig config;
  config.StateMachine = std::move(controller);
  CharacterStats& s = config.BotStats;
  float next = base;
  // Numbers the stats upwards from base in this order: with base 10, BaseSpeed is 10,
  // SlidingProbability 22 and TacklePriority 23. The loops below rely on the same order.
  for (float* stat : {&s.BaseSpeed, &s.BoostSpeed, &s.FurySpeed, &s.ManeuverAbility, &s.Acceleration, &s.ChargeDuration,
                      &s.MaxRotationSpeed, &s.ShootingPower, &s.ShootingElevation, &s.SnappingAngle, &s.SlidingPower,
                      &s.ChasingAbility, &s.SlidingProbability, &s.TacklePriority})
    *stat = next++;
  s.SetBonuses.SpeedBonus = base;
  return config;
}

TEST(BotBehaviourConfigTest, LerpBlendsTheStatsKeepsTheEasierControllerAndLeavesPriorityAndBonusesAtDefaults) {
  auto easyController = std::make_shared<engine::AnimatorController>();
  auto hardController = std::make_shared<engine::AnimatorController>();
  const BotBehaviourConfig easy = Config(10.0f, easyController);
  const BotBehaviourConfig hard = Config(30.0f, hardController);

  const BotBehaviourConfig blend = BotBehaviourConfig::Lerp(easy, hard, 0.25f);
  EXPECT_EQ(blend.StateMachine, easyController);
  const CharacterStats& s = blend.BotStats;
  // 10 + 0.25 * (30 - 10) = 15 for the first stat. Both inputs rise by one per stat, so the
  // expected blend does too.
  float expected = 15.0f;
  for (float stat :
       {s.BaseSpeed, s.BoostSpeed, s.FurySpeed, s.ManeuverAbility, s.Acceleration, s.ChargeDuration, s.MaxRotationSpeed,
        s.ShootingPower, s.ShootingElevation, s.SnappingAngle, s.SlidingPower, s.ChasingAbility, s.SlidingProbability})
    EXPECT_FLOAT_EQ(stat, expected++);
  // The inputs hold 23 and 33 here and bonuses of 10 and 30, so the defaults show that neither is
  // blended or copied.
  EXPECT_EQ(s.TacklePriority, 0.0f);
  EXPECT_EQ(s.SetBonuses, Game::Scripts::Models::SetBonuses{});
}

TEST(BotBehaviourConfigTest, LerpClampsTheBlendToTheTwoConfigs) {
  const BotBehaviourConfig easy = Config(10.0f, nullptr);
  const BotBehaviourConfig hard = Config(30.0f, nullptr);
  // -2 acts as 0 and 7.5 as 1; without the clamp the base speed would be -30 and 160.
  for (auto [t, base] :
       {std::pair{-2.0f, 10.0f}, std::pair{0.0f, 10.0f}, std::pair{1.0f, 30.0f}, std::pair{7.5f, 30.0f}}) {
    EXPECT_FLOAT_EQ(BotBehaviourConfig::Lerp(easy, hard, t).BotStats.BaseSpeed, base) << "t " << t;
    // SlidingProbability is the thirteenth stat that Config numbers, hence base + 12.
    EXPECT_FLOAT_EQ(BotBehaviourConfig::Lerp(easy, hard, t).BotStats.SlidingProbability, base + 12.0f) << "t " << t;
  }
}

}  // namespace
