#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Ref.h"

namespace Game::Zintar::Scripts::Behaviours {
class FinalStageBehaviour;
class PlayerBehaviour;
class PreparationStageBehaviour;
class ShootingStageBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}
namespace Game::Scripts::Behaviours::Field {
class GameFieldBehaviour;
}

namespace Game::Zintar::Scripts::Controllers {

/// The stage race of a match: the field's stages in race order, its kick-off stage and each shooter's current
/// placement. Initialised when a match is built (balls spawned, shooters on their kick-off spots) and disposed when
/// it ends (every ball back in the pool).
class GameplayStagesController {
 public:
  /// Arguments: the placement and whether it is the last word on it (see each event).
  using ShooterStateDelegate = engine::Event<const Models::ShooterStageModel&, bool>;
  using ShooterStateView = engine::EventView<const Models::ShooterStageModel&, bool>;

  /// Raised once per match when every shooter has entered the first stage.
  static engine::EventView<> ReadyToPlay();
  /// A shooter has been placed in a stage; last is always false.
  static ShooterStateView ShooterEnteredStage();
  /// A shooter that missed is back on its spot; last is true in the final stage.
  static ShooterStateView ShooterRetryingStage();
  /// A shooter scored and leaves its stage (last false), or won (last true).
  static ShooterStateView ShooterStageFinished();

  /// Takes the match's stages and readies them: every shooting stage in order, then the kick-off stage; then
  /// listens to the stages' goals and misses.
  static void Initialize(Behaviours::PreparationStageBehaviour* preparationStage,
                         const std::vector<Behaviours::ShootingStageBehaviour*>& stages,
                         ::Game::Scripts::Behaviours::Field::GameFieldBehaviour* gameField);
  /// The kick-off walk-in; its end arms the turn gate and places every shooter in the first stage.
  static void StartMatch();
  /// Ends the race: the turn gate and the final stage let go, the current placements are dropped, every
  /// placement's ball goes back to the pool and goals and misses are no longer heard.
  static void Dispose();

  /// The last stage when it is a final stage; null otherwise or without a race. Valid until the end of the frame.
  static Behaviours::FinalStageBehaviour* FinalStage();
  /// The shooter of the first stage's human placement, or null; valid until the end of the frame.
  static Behaviours::PlayerBehaviour* GetPlayer();
  /// The shooter's current placement; null outside a running race or for a shooter not in it. Valid until the end
  /// of the frame.
  static Models::ShooterStageModel* GetShooterCurrentPlacement(const Behaviours::PlayerBehaviour& player);

 private:
  /// A placement by its stage and index, so it is never held by address across frames.
  struct Placement {
    engine::Ref<Behaviours::ShootingStageBehaviour> stage;
    int index = 0;
  };

  static void OnScored(int shooterIndex, Models::ShooterStageModel& model, Behaviours::ShootingStageBehaviour& stage);
  static void OnMissed(int shooterIndex, Models::ShooterStageModel& model, Behaviours::ShootingStageBehaviour& stage);
  /// The end of the walk-in: the turn gate armed, every shooter placed in the first stage.
  static void OnPrepared();
  /// A scorer arrived at its placement in the stage after the one it left.
  static void OnArrivedAfterGoal(const Placement& left, const Placement& entered);
  /// A shooter that missed is back on its spot.
  static void OnArrivedAfterMiss(const Placement& placement);
  /// The win: confetti for the human, every shooter celebrates or mourns, then ShooterStageFinished(last = true).
  static void FinishFinalStage(const Placement& winner);
  /// Hides the ball the placement holds by then, if any.
  static void HideBall(const Placement& placement);
  static void StopListening();
  /// The index of the stage in the race, or -1.
  static int IndexOf(const Behaviours::ShootingStageBehaviour& stage);

  static inline std::vector<engine::Ref<Behaviours::ShootingStageBehaviour>> stages_;
  static inline engine::Ref<::Game::Scripts::Behaviours::Field::GameFieldBehaviour> gameField_;
  static inline engine::Ref<Behaviours::PreparationStageBehaviour> preparationStage_;
  /// Set by the first goal in the final stage.
  static inline bool gameOver_ = false;
  /// Each shooter's current placement, by the shooter's instance id; none outside a running race.
  static inline std::optional<std::unordered_map<int, Placement>> playerCurrentStages_;
};

}  // namespace Game::Zintar::Scripts::Controllers
