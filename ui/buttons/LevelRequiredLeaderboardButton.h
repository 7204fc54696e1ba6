#pragma once

#include <string>

#include "ui/buttons/LevelRequiredButtonBehaviour.h"

namespace Game::Scripts::Views::Elements {

/// The level gate of the leaderboard entry: from the leaderboard level on; unlocked it shows the league text.
class LevelRequiredLeaderboardButton : public LevelRequiredButtonBehaviour {
 public:
  /// The term shown once unlocked.
  std::string LeaderboardLocalizationPath = "LeagueTexts/LeagueText";

  int LevelRequirement() const override;

 protected:
  void UnlockButton() override;
};

}  // namespace Game::Scripts::Views::Elements
