#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace Game::Zintar::Scripts::Behaviours {
class PlayerBehaviour;
}
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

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
  /// Ends the turn: raises EndOfTurn, then re-arms every shooter collected in this turn, in the order they resolved,
  /// and shows its current placement's ball; a shooter without a current placement is skipped.
  static void InvokeEndOfTurn();

 private:
  static void ShooterEnteredStage(const Models::ShooterStageModel& model, bool last);
  static void OnShooterRetryingStage(const Models::ShooterStageModel& model, bool last);
  /// Counts the placement's shooter once per turn and ends the turn when all of them are in.
  static void Collect(const Models::ShooterStageModel& model);

  static inline int shotsPerTurn_ = 0;
  /// The shooters that have resolved their shot in this turn, in the order they did.
  static inline std::vector<engine::Ref<Behaviours::PlayerBehaviour>> players_;
};

}  // namespace Game::Zintar::Scripts::Controllers
