/*
 * Turns the facts of one kick into a reaction by testing height first and then sideways distance,
 * from central balls outwards. Central balls may be caught standing, balls within reach get a dive
 * whose save is rolled, and wider ones get a failed dive or nothing. All dives pass through
 * CatchBallRng, which applies the human's special thresholds and raises the caller's shot counter,
 * so the outcome depends on earlier shots too. HumanSaveThresholdCap makes the keeper stronger
 * against the human as the level rises.
 */
#include "gameplay/keeper/KeeperDecision.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Random.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

/// Targets at or above this height are over the goal; the keeper ignores them,
/// metres.
constexpr float kGoalTopY = -2.4f;
/// Balls this close to the keeper are caught standing, metres.
constexpr float kCentralDx = 0.5f;
/// Balls up to this far are dived for with a chance, metres.
constexpr float kReachDx = 18.0f;
/// Under this distance a ball counts as close for the save threshold, metres.
constexpr float kCloseDx = 10.0f;

using ::Game::Scripts::Models::GameConfig;

float Dice() { return engine::Random::Global().Value(); }

// The recovery runs opposite to the dive, back to the middle. A dx of exactly 0 counts as a right
// dive.
KeeperReaction Dive(float dx, bool save) {
  if (dx > 0.0f) return {KeeperMove::Dive, "LeftJump", "SidestepRight", save};
  return {KeeperMove::Dive, "RightJump", "SidestepLeft", save};
}

/// The dive's save roll; the human's threshold is replaced by the first-shot
/// chance (world 2 on) or 0 (world 1).
KeeperReaction CatchBallRng(const KickFacts &kick, float dice, float threshold, int &goalFromPlayer) {
  if (!kick.ShooterIsBot) {
    if (kick.World == 1) {
      threshold = 0.0f;
    } else {
      if (goalFromPlayer == 0) threshold = GameConfig::Instance().GoalKeeperFirstShootSaveChance;
      // Raised after the test above, so the first shot sees 0 and gets the first-shot chance;
      // later ones keep the threshold passed in.
      ++goalFromPlayer;
    }
  }
  // The threshold acts as the save chance: with 0.4, a dice of 0.7 saves and 0.5 does not. A
  // threshold of 0 cannot save, as the dice does not exceed 1.
  return Dive(kick.Dx, dice > 1.0f - threshold);
}

// Dice 0 cannot beat 1 minus a chance of up to 1, even when the first-shot chance replaces the
// threshold. Going through the roll still counts the human's shot.
KeeperReaction FailedDive(const KickFacts &kick, int &goalFromPlayer) {
  return CatchBallRng(kick, 0.0f, 0.0f, goalFromPlayer);
}

// Heights are negative: -14 gives "StayDown", -8 "StayNormal" and -2.8 "StayUp". The caller has
// already ruled out -2.4 and above.
std::string_view StandingParameter(float targetY) {
  if (targetY < -12.0f) return "StayDown";
  if (targetY < -3.0f) return "StayNormal";
  return "StayUp";
}

}  // namespace

float HumanSaveThresholdCap(bool close, int level) {
  const GameConfig &config = GameConfig::Instance();
  const KeeperCapTuning current{config.GoalKeeperFarX, config.GoalKeeperCloseX, config.GoalKeeperDifficultyDivider,
                                config.GoalKeepMaxDifficultyLevel};
  const KeeperCapTuning builtIn{config.GoalKeeperFarX.DefaultValue(), config.GoalKeeperCloseX.DefaultValue(),
                                config.GoalKeeperDifficultyDivider.DefaultValue(),
                                config.GoalKeepMaxDifficultyLevel.DefaultValue()};
  return HumanSaveThresholdCap(close, level, current, builtIn);
}

float HumanSaveThresholdCap(bool close, int level, KeeperCapTuning tuning, const KeeperCapTuning &builtIn) {
  // Each replacement must come before the arithmetic below, which divides by these values. The
  // tuning is a copy, so the caller's stays unchanged.
  if (tuning.DifficultyDivider <= 0) {
    engine::Log::Warning("Keeper: the difficulty divider " + std::to_string(tuning.DifficultyDivider) +
                         " is not above 0; the built-in " + std::to_string(builtIn.DifficultyDivider) + " is used.");
    tuning.DifficultyDivider = builtIn.DifficultyDivider;
  }
  if (tuning.MaxDifficultyLevel <= 0) {
    engine::Log::Warning("Keeper: the top difficulty level " + std::to_string(tuning.MaxDifficultyLevel) +
                         " is not above 0; the built-in " + std::to_string(builtIn.MaxDifficultyLevel) + " is used.");
    tuning.MaxDifficultyLevel = builtIn.MaxDifficultyLevel;
  }
  // Negated so that NaN, which fails every comparison, is replaced as well.
  if (!(tuning.FarX >= 0.0f)) {
    engine::Log::Warning("Keeper: the far-ball chance " + engine::NumberFormat::FormatFloat(tuning.FarX) +
                         " is below 0; the built-in " + engine::NumberFormat::FormatFloat(builtIn.FarX) +
                         " is used.");
    tuning.FarX = builtIn.FarX;
  }
  const float farX = tuning.FarX;
  const float base = close ? farX : tuning.CloseX;
  const float divider = static_cast<float>(tuning.DifficultyDivider);
  const int maxLevel = tuning.MaxDifficultyLevel;
  const float levelUsed = static_cast<float>(std::min(level, maxLevel));
  // Rises in a straight line from base / divider at level 0 to base at the top level. With base
  // 0.6, divider 3 and top level 30, level 15 gives 0.2 + 0.4 / 30 * 15 = 0.4.
  const float cap = base / divider + (base - base / divider) / static_cast<float>(maxLevel) * levelUsed;
  return std::clamp(cap, farX / divider, farX);
}

KeeperReaction DecideKeeperReaction(const KickFacts &kick, int &goalFromPlayer) {
  const float dx = kick.Dx;
  // The negated test also turns away a NaN height.
  if (!(kick.TargetY < kGoalTopY)) return {};
  if (!kick.ShooterIsBot && kick.World == 1) {
    if (std::abs(dx) <= 20.0f) return FailedDive(kick, goalFromPlayer);
    return {};
  }
  if (std::abs(dx) < kCentralDx) {
    // Once the counter is above 0 the catch is certain and no dice is drawn. Before that, a chance
    // of 0.2 needs a dice above 0.8. A standing catch does not raise the counter.
    const bool catches = goalFromPlayer != 0 || Dice() > 1.0f - GameConfig::Instance().GoalKeeperFirstShootSaveChance;
    if (catches) return {KeeperMove::StandingCatch, StandingParameter(kick.TargetY), {}, true};
    return FailedDive(kick, goalFromPlayer);
  }
  if (std::abs(dx) <= kReachDx) {
    const GameConfig &config = GameConfig::Instance();
    // Dice 1 beats 1 minus any threshold above 0, so the dive saves.
    if (config.HardGoalKeeperMode) return CatchBallRng(kick, 1.0f, 1.0f, goalFromPlayer);
    // Drawn before the human's random threshold; swapping the two draws would change the results
    // for a given generator state.
    const float dice = Dice();
    const bool close = std::abs(dx) < kCloseDx;
    float threshold = 0.0f;
    if (kick.HumanBall) {
      // The threshold is itself random: with a cap of 0.4 the dice must exceed at least 0.6, and
      // often more.
      threshold = engine::Random::Global().Range(0.0f, HumanSaveThresholdCap(close, kick.Level));
    } else {
      threshold = close ? static_cast<float>(config.GoalKeeperCloseX) : static_cast<float>(config.GoalKeeperFarX);
    }
    return CatchBallRng(kick, dice, threshold, goalFromPlayer);
  }
  // Only balls more than 18 m away get this far: one at 19 draws a failed dive, one at 25 no move.
  if ((dx > -20.0f && dx < 0.0f) || (dx > 0.0f && dx < 21.0f)) return FailedDive(kick, goalFromPlayer);
  return {};
}

}  // namespace Game::Zintar::Scripts::Behaviours
