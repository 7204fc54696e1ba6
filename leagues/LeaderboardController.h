#pragma once

#include <memory>

#include "leagues/QelLeaderboardController.h"

namespace Game::Scripts::Models {
class CountryFlagsContainer;
}

namespace Game::Scripts::Controllers {

/// The game's league client, the one in the scene.
class LeaderboardController : public Qelvane::Plugins::QelLeaderboard::QelLeaderboardController {
 public:
  /// The scene's league client, found on first use and cached; null (with an error line on every call)
  /// while the scene has none. Valid until the end of the frame.
  static LeaderboardController* Instance();

  /// Whether leagues are on; off until the league tables are in the game.
  static bool LeaderboardEnabled() { return false; }

  /// The country flags that league rows and team labels show; set by the scene content, none without it.
  std::shared_ptr<const Models::CountryFlagsContainer> CountryFlags;

  /// The flags of the scene's league client; null, without a log line, for a scene (a bare match) that has no league
  /// client or no flags. Valid until the end of the frame.
  static const Models::CountryFlagsContainer* SceneCountryFlags();
};

}  // namespace Game::Scripts::Controllers
