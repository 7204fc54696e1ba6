#pragma once

#include "engine/ui/Sprite.h"
#include "leagues/LeaderboardParams.h"

namespace Game::Scripts::Models {

/// One row of the game's league tables: the base row with the player's flag, rank reward, level, outfit and
/// upgrade levels.
struct LeagueEntryData : Qelvane::Plugins::QelLeaderboard::LeaderboardEntryParams {
  engine::ui::Sprite CountryFlag;
  /// Coins the rank earns at the end of the league period.
  float RankReward = 0.0f;
  int PlayerLevel = 0;
  int HatId = 0;
  int UniformId = 0;
  int SpeedLevel = 0;
  int StrengthLevel = 0;
  int ShootingLevel = 0;
  int AgilityLevel = 0;
  int IncomeLevel = 0;
};

}  // namespace Game::Scripts::Models
