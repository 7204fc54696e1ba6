#pragma once

#include <memory>

#include "flow/MatchStatistics.h"
#include "framework/navigation/models/PanelParams.h"

namespace Game::Scripts::Models {

/// The request that opens the result screen after a match: the match and the player's standing before its result
/// was booked.
class GameOverPanelParams : public Qelvane::Plugins::QelNavigation::Models::PanelParams {
 public:
  /// Content type "GameOverPanel", queued, no transition.
  GameOverPanelParams(Models::MatchStatistics matchStatistics, int winCountAtCurrentWorld, int playerCurrentWorld,
                      int playerCurrentLevel, float earnedCoinAmount, int bonusCoinAmount);

  /// The finished match.
  Models::MatchStatistics MatchStatistics;
  /// Wins in the current world before this match was booked.
  int WinCountAtCurrentWorld = 0;
  /// The world before this match was booked.
  int PlayerCurrentWorld = 0;
  /// The level before this match was booked.
  int PlayerCurrentLevel = 0;
  /// Coins this match paid (0 after a loss).
  float EarnedCoinAmount = 0.0f;
  /// Coins granted while the end-of-match sequence ran.
  int BonusCoinAmount = 0;
  /// Set once the level bar animation has finished on the screen; cleared when it closes.
  bool LevelBarAnimationFinished = false;

  /// A copy of the whole request.
  std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> CreateShallowCopy() const override;
};

}  // namespace Game::Scripts::Models
