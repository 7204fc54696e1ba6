#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraBrain;
class GameObject;
class ParticleSystem;
struct Material;
}  // namespace engine

namespace Game::Zintar::Scripts::Behaviours {
class CelebrationStageBehaviour;
class PlayerBehaviour;
class PreparationStageBehaviour;
class ShootingStageBehaviour;
}  // namespace Game::Zintar::Scripts::Behaviours
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

namespace Game::Scripts::Behaviours::Field {

/// One world's pitch: the human and the two bot shooters, the kick-off stage, the shooting stages in race order (the
/// last a final stage), the celebration stage, the obstacle mount, the sky and the confetti for the human's goals.
/// The game flow instantiates a fresh field for every match. The scene content sets the public fields.
class GameFieldBehaviour final : public engine::Component {
 public:
  /// The human's shooter.
  engine::Ref<Zintar::Scripts::Behaviours::PlayerBehaviour> PlayerShooter;
  /// The bot shooters: bot 1, then bot 2.
  std::vector<engine::Ref<Zintar::Scripts::Behaviours::PlayerBehaviour>> BotShooters;
  /// The shooting stages in race order.
  std::vector<engine::Ref<Zintar::Scripts::Behaviours::ShootingStageBehaviour>> ShootingStages;
  /// The kick-off stage.
  engine::Ref<Zintar::Scripts::Behaviours::PreparationStageBehaviour> Preparation;
  /// The stage shown after the winning goal.
  engine::Ref<Zintar::Scripts::Behaviours::CelebrationStageBehaviour> Celebration;
  /// Where the match's obstacle is mounted.
  engine::Ref<engine::GameObject> ObstacleMount;
  /// The sky shown with the field.
  std::shared_ptr<engine::Material> Sky;
  /// Played when the human scores.
  std::vector<engine::Ref<engine::ParticleSystem>> ConfettiParticles;
  /// The brain that blends between the stage cameras; when left unset, the scene's first brain, found on first use.
  engine::Ref<engine::CameraBrain> MainCameraBrain;

  /// The human's shooter, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PlayerBehaviour* Player() const;
  /// The live bot shooters, bot 1 first; valid until the end of the frame.
  std::vector<Zintar::Scripts::Behaviours::PlayerBehaviour*> BotPlayers() const;
  /// The live shooting stages in race order; valid until the end of the frame.
  std::vector<Zintar::Scripts::Behaviours::ShootingStageBehaviour*> Stages() const;
  /// The kick-off stage, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::PreparationStageBehaviour* PreparationStage() const;
  /// The celebration stage, or null; valid until the end of the frame.
  Zintar::Scripts::Behaviours::CelebrationStageBehaviour* CelebrationStage() const;
  /// The obstacle mount, or null; valid until the end of the frame.
  engine::GameObject* ObstacleRoot() const { return ObstacleMount.Get(); }
  /// The sky material.
  const std::shared_ptr<engine::Material>& SkyboxMaterial() const { return Sky; }
  /// The camera brain, or null when the scene has none; valid until the end of the frame.
  engine::CameraBrain* CameraBrain();
  /// The brain's default blend between cameras, seconds; 0 without a brain.
  float BlendTime();
  /// Sets the brain's default blend, seconds; nothing without a brain.
  void SetBlendTime(float seconds);

  /// Shows or hides both bot shooters' objects.
  void ToggleBots(bool state);
  /// Hides both bot shooters' objects.
  void ClearField();

  /// Plays the confetti when the placement's shooter is the scene's human shooter.
  void OnPlayerScored(int shooterIndex, Zintar::Scripts::Models::ShooterStageModel& model,
                      Zintar::Scripts::Behaviours::ShootingStageBehaviour& stage);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game::Scripts::Behaviours::Field
