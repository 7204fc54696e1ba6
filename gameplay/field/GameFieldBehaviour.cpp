/*
 * Hands out the field's players, stages and camera brain as plain pointers and answers the human's
 * goals with confetti. The list getters build a new vector on every call and drop empty
 * references, so callers meet no null entry. Enabling subscribes to the static goal event and sets
 * each stage's curve rules from the game config; disabling ends the subscription.
 */
#include "gameplay/field/GameFieldBehaviour.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneController.h"
#include "gameplay/field/CelebrationStageBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Scripts::Behaviours::Field {
namespace {

using Zintar::Scripts::Behaviours::PlayerBehaviour;
using Zintar::Scripts::Behaviours::ShootingStageBehaviour;

/// The entry for stage index: stages past the end take the last entry.
template <class Entries>
bool EntryFor(const Entries& entries, size_t index) {
  // With 3 entries, index 1 takes entry 1 and index 4 takes entry 2. The list must not be empty,
  // as size() - 1 would wrap round.
  return entries[std::min(index, entries.size() - 1)];
}

template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
  // Order is kept but gaps close: if the second of three references is empty, the third object
  // gets index 1.
  std::vector<T*> live;
  for (const engine::Ref<T>& ref : refs)
    if (T* object = ref.Get()) live.push_back(object);
  return live;
}

}  // namespace

PlayerBehaviour* GameFieldBehaviour::Player() const { return PlayerShooter.Get(); }

std::vector<PlayerBehaviour*> GameFieldBehaviour::BotPlayers() const { return Live(BotShooters); }

std::vector<ShootingStageBehaviour*> GameFieldBehaviour::Stages() const { return Live(ShootingStages); }

Zintar::Scripts::Behaviours::PreparationStageBehaviour* GameFieldBehaviour::PreparationStage() const {
  return Preparation.Get();
}

Zintar::Scripts::Behaviours::CelebrationStageBehaviour* GameFieldBehaviour::CelebrationStage() const {
  return Celebration.Get();
}

engine::CameraBrain* GameFieldBehaviour::CameraBrain() {
  // The first brain found is kept; while none is found the search is repeated on each call.
  if (!MainCameraBrain) MainCameraBrain = engine::Engine::Current().GetScene().FindFirstActive<engine::CameraBrain>();
  return MainCameraBrain.Get();
}

float GameFieldBehaviour::BlendTime() {
  engine::CameraBrain* brain = CameraBrain();
  // Without a brain the blend time reads as 0, and SetBlendTime does nothing.
  return brain != nullptr ? brain->DefaultBlendSeconds() : 0.0f;
}

void GameFieldBehaviour::SetBlendTime(float seconds) {
  if (engine::CameraBrain* brain = CameraBrain()) brain->SetDefaultBlendSeconds(seconds);
}

void GameFieldBehaviour::ToggleBots(bool state) {
  for (PlayerBehaviour* bot : BotPlayers()) bot->GetGameObject().SetActive(state);
}

void GameFieldBehaviour::ClearField() { ToggleBots(false); }

void GameFieldBehaviour::OnEnable() {
  ShootingStageBehaviour::Scored().Subscribe(this, &GameFieldBehaviour::OnPlayerScored);
  const Models::GameConfig& config = Models::GameConfig::Instance();
  const std::vector<ShootingStageBehaviour*> stages = Stages();
  // The index is the position among live stages, so an empty reference moves later stages to
  // earlier config entries.
  for (size_t i = 0; i < stages.size(); ++i)
    stages[i]->AllowCurve(EntryFor(config.AllowCurveEntries, i), EntryFor(config.AllowElevationCurveEntries, i));
}

void GameFieldBehaviour::OnDisable() {
  ShootingStageBehaviour::Scored().Unsubscribe(this, &GameFieldBehaviour::OnPlayerScored);
}

void GameFieldBehaviour::OnPlayerScored(int, Zintar::Scripts::Models::ShooterStageModel& model,
                                        ShootingStageBehaviour&) {
  Controllers::SceneController* scene = Controllers::SceneController::Instance();
  // Goals by anyone but the scene's own player, or without a player, bring no confetti.
  if (scene == nullptr || model.GetPlayer() == nullptr || model.GetPlayer() != scene->Player()) return;
  for (engine::ParticleSystem* confetti : Live(ConfettiParticles)) confetti->Play();
}

}  // namespace Game::Scripts::Behaviours::Field
