#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "framework/log/QelLog.h"
#include "leagues/LeaderboardProgressPanelParams.h"

namespace Game::Scripts::Views::Elements {

/// The player's league table inside the result screen after a won match. It checks the board it is given and
/// tells its owner when it has finished; every failure is a reason through FailedToLoadLeaderboard followed by
/// AnimationFinished, so the owner's sequence never stalls. The table's rows and the player's move on them are
/// not drawn yet: a valid board finishes at once.
class LeaderboardProgressElement : public engine::Component {
 public:
  /// Raised with the reason when the board cannot be played; AnimationFinished follows.
  engine::EventView<const std::string&> FailedToLoadLeaderboard() { return failedToLoadLeaderboard_.View(); }
  /// Raised when the play has ended, also after a failure.
  engine::EventView<> AnimationFinished() { return animationFinished_.View(); }

  /// Takes the board and plays the player's move on it.
  void Initialize(const Models::LeaderboardProgressPanelParams& params);
  /// Clears what was played; the element is idle again.
  void Dispose();
  /// The board being played; empty while idle.
  const std::optional<Models::LeaderboardProgressPanelParams>& Params() const { return params_; }

 protected:
  virtual void OnFailedToLoadData() {}
  virtual void OnAnimationComplete();

 private:
  void Fail(const std::string& reason);

  std::optional<Models::LeaderboardProgressPanelParams> params_;
  engine::Event<const std::string&> failedToLoadLeaderboard_;
  engine::Event<> animationFinished_;
  Qelvane::Plugins::QelLog::QelLog log_{"LeaderboardProgressElement", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Views::Elements
