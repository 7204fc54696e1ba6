#pragma once

#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Controllers {

/// Follows the player's progress through the game's funnel steps, when the backend's game settings ask for it.
class PlayerProgressController : public Qelvane::Plugins::Utility::Singleton<PlayerProgressController> {
 public:
  /// Begins tracking; the handshake's game settings decide whether it stays on. Called once, by the root's startup.
  void Initialize();

  /// Whether the handshake's game settings switched tracking on; false until one succeeded.
  bool IsTrackProgressActive() const { return isTrackProgressActive_; }

 private:
  friend class Qelvane::Plugins::Utility::Singleton<PlayerProgressController>;
  PlayerProgressController() = default;

  bool isTrackProgressActive_ = false;
  Qelvane::Plugins::QelLog::QelLog log_{"PlayerProgressController", Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Controllers
