#pragma once

#include "leagues/QelLeaderboardController.h"

namespace Game::Scripts::Controllers {

/// The game's league client, the one in the scene.
class LeaderboardController : public Qelvane::Plugins::QelLeaderboard::QelLeaderboardController {
 public:
  /// The scene's league client, found on first use and cached; null (with an error line on every call)
  /// while the scene has none. Valid until the end of the frame.
  static LeaderboardController* Instance();

  /// Whether leagues are on; off until the league tables are in the game.
  static bool LeaderboardEnabled() { return false; }
};

}  // namespace Game::Scripts::Controllers
