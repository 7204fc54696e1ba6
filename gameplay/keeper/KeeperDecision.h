#pragma once

#include <string_view>

namespace Game::Zintar::Scripts::Behaviours {

/// What the keeper does with one kicked ball.
enum class KeeperMove { None, Dive, StandingCatch };

/// The keeper's answer to one kick: the move, its animator parameters and
/// whether a dive saves the ball.
struct KeeperReaction {
  /// The chosen move; None leaves the keeper free.
  KeeperMove Move = KeeperMove::None;
  /// The dive or standing parameter's name ("LeftJump", "StayNormal", ...);
  /// empty for None.
  std::string_view Animation;
  /// The recovery sidestep's parameter name after a dive; empty otherwise.
  std::string_view Recovery;
  /// A dive that saves the ball; a standing catch always catches.
  bool Save = false;
};

/// The facts about one kick that the keeper's choice depends on.
struct KickFacts {
  /// target.x − keeper.x, metres.
  float Dx = 0.0f;
  /// The path's end height, metres.
  float TargetY = 0.0f;
  /// The kick is a bot's.
  bool ShooterIsBot = false;
  /// The ball is the human shooter's current ball.
  bool HumanBall = false;
  /// The player's world, from 1.
  int World = 1;
  /// The player's level.
  int Level = 0;
};

/// The keeper's choice for a kick. goalFromPlayer counts the human's shots that
/// reached the dive decision; it is raised here. Every dice draw uses the
/// engine's global generator.
KeeperReaction DecideKeeperReaction(const KickFacts &kick, int &goalFromPlayer);

/// The remote values the human's save cap is made of.
struct KeeperCapTuning {
  /// The far-ball chance, also the cap's upper bound, 0 to 1.
  float FarX = 0.5f;
  /// The close-ball chance, 0 to 1.
  float CloseX = 0.8f;
  /// Divider of the keeper's strength at level 0; above 0.
  int DifficultyDivider = 3;
  /// The level at which the cap stops rising; above 0.
  int MaxDifficultyLevel = 30;
};

/// Upper bound of the random save threshold against the human's ball, from the
/// level and the configuration's keeper values; close is |dx| < 10.
float HumanSaveThresholdCap(bool close, int level);

/// The same cap from the given values. A divider or top level of 0 or less, or
/// a far chance below 0, would divide by zero or reverse the bounds: builtIn's
/// value stands in for it, with a log line.
float HumanSaveThresholdCap(bool close, int level, KeeperCapTuning tuning, const KeeperCapTuning &builtIn = {});

}  // namespace Game::Zintar::Scripts::Behaviours
