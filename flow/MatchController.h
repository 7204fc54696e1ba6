#pragma once

#include "core/models/TeamData.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}
namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}

namespace Game::Scripts::Controllers {

/// One match of three shooters on an instantiated field. Building it dresses the field's shooters in the lineup's
/// team records and readies the stage race; the scene controller builds a new one for every match.
class MatchController {
 public:
  /// Whether a match is being played; the back key reads it so that it never leaves a match.
  static bool IsMatchRunning() { return matchRunning_; }
  /// Set by the match lifecycle: true at kick-off, false when the match has ended.
  static void SetMatchRunning(bool running) { matchRunning_ = running; }

  /// Builds the match: bot 1 becomes the last matched player, the human shooter wears playerData and the two bot
  /// shooters bot1Data and bot2Data, then the race readies the field's stages.
  MatchController(Behaviours::Field::GameFieldBehaviour& gameField, const Models::TeamData& playerData,
                  const Models::TeamData& bot1Data, const Models::TeamData& bot2Data);

  /// The field of this match, or null once destroyed; valid until the end of the frame.
  Behaviours::Field::GameFieldBehaviour* GameField() const;
  /// The field's human shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Player() const;
  /// The field's first bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot1() const;
  /// The field's second bot shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot2() const;

 private:
  /// The field's bot shooter at index, or null.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Bot(size_t index) const;

  static inline bool matchRunning_ = false;
  engine::Ref<Behaviours::Field::GameFieldBehaviour> gameField_;
  Qelvane::Plugins::QelLog::QelLog Log{"MatchController", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Controllers
