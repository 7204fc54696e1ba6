#pragma once

#include <string>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"
#include "framework/utility/Singletons.h"

namespace Game::Scripts::Models {
struct MatchStatistics;
}

namespace Game::Scripts::Controllers {

/// Follows the player's progress through the game's funnel steps, when the backend's game settings ask for it: the
/// start-up until the installation's first match ("GameStart"), and each level ("L07") until its match ends.
class PlayerProgressController : public Qelvane::Plugins::Utility::Singleton<PlayerProgressController> {
 public:
  /// Begins tracking; the handshake's game settings decide whether it stays on. Called once, by the root's startup.
  void Initialize();

  /// Whether the handshake's game settings switched tracking on; false until one succeeded.
  bool IsTrackProgressActive() const { return isTrackProgressActive_; }
  /// Follows the hub's match starts and ends; UnregisterFromEvents stops that.
  void RegisterEvents();
  void UnregisterFromEvents();

  /// Opens "GameStart" unless this installation already tracked it.
  void StartGameStartProgress();
  /// Closes "GameStart" at the installation's first match, then opens the current level's step.
  void OnNewMatchStarted();
  /// Closes the step of the level the match was played on with its result.
  void OnMatchFinished(const Models::MatchStatistics& statistics);
  /// A skipped level's step, opened and closed at once with status 2.
  void OnLevelSkipped();

  /// "L" and the level in at least two digits.
  static std::string LevelStepName(int level);

 private:
  friend class Qelvane::Plugins::Utility::Singleton<PlayerProgressController>;
  PlayerProgressController() = default;

  bool isTrackProgressActive_ = false;
  engine::Subscription newMatchStarted_;
  engine::Subscription matchFinished_;
  engine::Subscription levelSkipped_;
  Qelvane::Plugins::QelLog::QelLog log_{"PlayerProgressController", Qelvane::Plugins::QelLog::DebugLevels::Info};
};

}  // namespace Game::Scripts::Controllers
