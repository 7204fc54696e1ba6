#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/StageBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {

class BallBehaviour;

/// A stage of the race: one placement per shooter (placement i belongs to the same shooter in every stage), the
/// index of the human's placement and the shot limits. It turns goals and misses of its placements' balls into
/// Scored and Missed. The scene content sets the public fields before the stage is created.
class ShootingStageBehaviour : public StageBehaviour {
 public:
  /// Arguments: the placement's index, the placement and the stage.
  using ShooterDelegate = engine::Event<int, Models::ShooterStageModel&, ShootingStageBehaviour&>;

  /// Raised when a ball of a stage's placement scores.
  static engine::EventView<int, Models::ShooterStageModel&, ShootingStageBehaviour&> Scored();
  /// Raised when a ball of a stage's placement misses.
  static engine::EventView<int, Models::ShooterStageModel&, ShootingStageBehaviour&> Missed();

  /// One placement per shooter, index = shooter index; kept for the stage's life.
  std::vector<Models::ShooterStageModel> ShooterPlacements;
  /// Index of the human's placement.
  int PlayerPlacementIndex = 0;
  /// Lowest height above the ball at which a shot's control point may lie, metres.
  float MinElevation = 0.0f;

  /// Spawns every placement's hidden ball, in index order.
  void InitializeStage() override;
  /// Puts the shooter of a placement on its spot with this stage's limits and its ball, the ball still on its spot.
  void InitializeShooter(int index);
  /// Whether shots here may bend sideways (curve) and arc upwards (elevation).
  void AllowCurve(bool curve, bool elevation);
  /// Switches the stage camera on or off.
  void CameraEnabled(bool state);

  /// Index of the human's placement.
  int GetPlayerPlacementIndex() const { return PlayerPlacementIndex; }
  /// Lowest control-point height above the ball, metres.
  float GetMinimumElevation() const { return MinElevation; }
  /// Whether shots may bend sideways.
  bool CurveAllowed() const { return allowCurve_; }
  /// Whether shots may arc upwards.
  bool ElevationCurveAllowed() const { return allowElevationCurve_; }
  /// Number of placements.
  int GetShooterCount() const { return static_cast<int>(ShooterPlacements.size()); }
  /// The placement at index, or null outside the list; valid while the stage lives.
  Models::ShooterStageModel* GetShooterPlacement(int index);
  /// The human's placement, or null; valid while the stage lives.
  Models::ShooterStageModel* GetPlayerPlacement() { return GetShooterPlacement(PlayerPlacementIndex); }
  /// Whether index is the human's placement.
  bool IsPlayer(int index) const { return index == PlayerPlacementIndex; }
  /// The index-th placement after leaving out the human's, or null; valid while the stage lives.
  Models::ShooterStageModel* GetBotPlacement(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoal(BallBehaviour& ball);
  void OnOut(BallBehaviour& ball);
  /// Raises the event for every placement whose ball it is.
  void Report(const ShooterDelegate& event, const BallBehaviour& ball);

  bool allowElevationCurve_ = false;
  bool allowCurve_ = false;
  std::vector<int> botPlacements_;
  bool botPlacementsBuilt_ = false;
};

}  // namespace Game::Zintar::Scripts::Behaviours
