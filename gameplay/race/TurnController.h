#pragma once

#include "engine/base/Event.h"

namespace Game::Zintar::Scripts::Controllers {

/// The turn gate: after its shot a shooter waits until every shooter of the turn has entered a new stage or is back
/// for a retry; then the turn ends and all of them are re-armed at once. Lives from the kick-off to the race's end.
class TurnController {
 public:
  /// Raised at every end of turn, before the shooters are re-armed.
  static engine::EventView<> EndOfTurn();

  /// Arms the gate for the current field's first-stage shooter count and listens to the race.
  static void Initialize();
  /// Stops listening to the race.
  static void Dispose();
};

}  // namespace Game::Zintar::Scripts::Controllers
