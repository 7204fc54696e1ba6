/*
 * Builds the request that asks for the result screen and duplicates it on demand; content type,
 * queueing and transition are fixed here, so a caller supplies only the match data.
 */
#include "flow/GameOverPanelParams.h"

#include <utility>

namespace Game::Scripts::Models {

using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PanelTransitionType;

GameOverPanelParams::GameOverPanelParams(Models::MatchStatistics matchStatistics, int winCountAtCurrentWorld,
                                         int playerCurrentWorld, int playerCurrentLevel, float earnedCoinAmount,
                                         int bonusCoinAmount)
    : PanelParams("GameOverPanel", NavigationType::Queue, PanelTransitionType::None),
      MatchStatistics(std::move(matchStatistics)),
      WinCountAtCurrentWorld(winCountAtCurrentWorld),
      PlayerCurrentWorld(playerCurrentWorld),
      PlayerCurrentLevel(playerCurrentLevel),
      EarnedCoinAmount(earnedCoinAmount),
      BonusCoinAmount(bonusCoinAmount) {}

std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams> GameOverPanelParams::CreateShallowCopy() const {
  // Copy-constructs through the derived type, so its own fields survive behind the base pointer,
  // LevelBarAnimationFinished included with its current value.
  return std::make_shared<GameOverPanelParams>(*this);
}

}  // namespace Game::Scripts::Models
