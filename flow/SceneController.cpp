/*
 * Builds the stage for a match from the player's saved progress and gives access to its parts.
 * PrepareForMatch drives the work: SetGameField chooses and spawns a field, PlaceObstacle may add
 * an obstacle to it, and a new match is then built on that field. The field getters, the ball skin
 * and the reset work on whatever currentField_ holds, so before the first preparation they return
 * null or do nothing. The light methods depend on the sun alone.
 */
#include "flow/SceneController.h"

#include <algorithm>

#include <cstdint>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/CustomizationController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "flow/MatchController.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/field/ShootingStageBehaviour.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;
using Zintar::Scripts::Behaviours::PlayerBehaviour;

/// value mod count, never negative; 64-bit, so that a saved value at either end of its range cannot overflow.
size_t Wrap(int64_t value, size_t count) {
  // Signed on purpose: mixed with an unsigned count, a negative value would be converted to a huge
  // positive one.
  const auto size = static_cast<int64_t>(count);
  // The first remainder keeps the sign of value, so size is added before the second. For -1 and a
  // count of 3 the steps give -1, 2 and 2. The count must not be zero; the callers work on lists
  // that are not empty.
  return static_cast<size_t>(((value % size) + size) % size);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares MatchController,
// and destroying matchController_ needs the complete type.
SceneController::SceneController() = default;
SceneController::~SceneController() = default;

Behaviours::Field::GameFieldBehaviour* SceneController::GameField() const { return currentField_.Get(); }

engine::GameObject* SceneController::Obstacle() const { return currentObstacle_.Get(); }

PlayerBehaviour* SceneController::Player() const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  return field != nullptr ? field->Player() : nullptr;
}

PlayerBehaviour* SceneController::Bot1() const { return Bot(0); }

PlayerBehaviour* SceneController::Bot2() const { return Bot(1); }

PlayerBehaviour* SceneController::Bot(size_t index) const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) return nullptr;
  const std::vector<PlayerBehaviour*> bots = field->BotPlayers();
  return index < bots.size() ? bots[index] : nullptr;
}

engine::Light* SceneController::Sun() const {
  if (engine::Light* light = DirectionalLight.Get()) return light;
  return engine::Light::Main();
}

bool SceneController::LightShadowsEnabled() const {
  const engine::Light* sun = Sun();
  return sun != nullptr && sun->Shadows() != engine::LightShadows::None;
}

void SceneController::SetLightShadowsEnabled(bool enabled) {
  if (engine::Light* sun = Sun()) sun->SetShadows(enabled ? engine::LightShadows::Soft : engine::LightShadows::None);
}

void SceneController::SetPlayerBallSkin(int ballId) {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) return;
  CustomizationController* customization = CustomizationController::Instance();
  if (customization == nullptr) {
    Log.Warning("No customization controller; the player's ball stays as it is.");
    return;
  }
  const std::shared_ptr<const Models::BallItemData> ball =
      customization->GetCustomizationItem<Models::BallItemData>(ballId);
  // The same ball data goes to the kick-off stage and to the placements, so they all show one
  // item. A missing stage or placement is skipped.
  if (auto* preparation = field->PreparationStage()) preparation->InitializePlayerBall(ball);
  for (Zintar::Scripts::Behaviours::ShootingStageBehaviour* stage : field->Stages())
    if (Zintar::Scripts::Models::ShooterStageModel* placement = stage->GetPlayerPlacement()) placement->Initialize(ball);
}

// FetchUniqueWorld picks by position, so a new order changes which field a given world number
// leads to.
void SceneController::ShuffleFields() { Helpers::CollectionUtility::Shuffle(Fields, PlayerData::Level()); }

void SceneController::ResetField() {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) return;
  engine::GameObject& object = field->GetGameObject();
  // The same instance is switched off and on, so currentField_ stays set; SetGameField is the one
  // that replaces it.
  object.SetActive(false);
  object.SetActive(true);
}

void SceneController::PrepareForMatch(const Models::TeamData& playerData, const Models::TeamData& bot1Data,
                                      const Models::TeamData& bot2Data) {
  SetGameField();
  // The old match is released before the field is checked, so when no field could be built Match()
  // returns null instead of the match of the last lineup.
  if (matchController_) matchController_->Dispose();
  matchController_.reset();
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) {
    engine::Log::Error("SceneController: there is no field to build a match on.");
    return;
  }
  matchController_ = std::make_unique<MatchController>(*field, playerData, bot1Data, bot2Data);
  // Raised once matchController_ is set, so that a listener can already read the new match through
  // Match().
  matchPrepared_.Raise();
}

void SceneController::SetGameField() {
  // With no fields authored the current field, if there is one, stays and PrepareForMatch builds
  // its match on it.
  if (Fields.empty()) return;
  const IdentifiedTemplate& field = FetchUniqueWorld();
  if (Behaviours::Field::GameFieldBehaviour* current = GameField()) engine::Object::Destroy(&current->GetGameObject());
  engine::GameObject* instance = field.Prefab->Instantiate();
  currentField_ = instance->GetComponent<Behaviours::Field::GameFieldBehaviour>();
  // currentField_ is already empty here, which PrepareForMatch takes as having no field. The
  // useless instance is destroyed so that it does not stay in the scene.
  if (!currentField_) {
    engine::Log::Error("The field template '" + field.Prefab->Name() + "' has no GameFieldBehaviour on its root.");
    engine::Object::Destroy(instance);
    return;
  }
  Log.Info("Field: " + field.Id);

  const int level = PlayerData::Level();
  // The comparison is strict: with a configured level of 5 the first obstacle comes at level 6.
  // This runs after currentField_ is set because PlaceObstacle reads the obstacle root from it.
  if (!Obstacles.empty() && level > Models::GameConfig::Instance().SpawnObstaclesAfterLevel) PlaceObstacle(level);
  if (const std::shared_ptr<engine::Material>& sky = currentField_->SkyboxMaterial())
    engine::RenderSettings::SetSkyboxColor(sky->color);
}

void SceneController::PlaceObstacle(int level) {
  // This refers to an element of Obstacles, so the template must be instantiated before the
  // shuffle below can move another one into its place.
  const IdentifiedTemplate& obstacle = FetchUniqueObstacle();
  engine::Object::Destroy(currentObstacle_.Get());
  engine::GameObject* placed = obstacle.Prefab->Instantiate();
  currentObstacle_ = placed;
  // A field without an obstacle root leaves the obstacle where instantiation put it.
  if (engine::GameObject* root = currentField_->ObstacleRoot()) {
    placed->GetTransform().SetPosition(root->GetTransform().Position());
    placed->SetParent(root);
  }
  // A saved index past the list (the list got shorter) starts the cycle again, as reaching its end does.
  const int64_t index = static_cast<int64_t>(PlayerData::ObstacleIndex()) + 1;
  // The saved index does not choose the obstacle, which goes by level; it counts placements to
  // tell when to reshuffle. With 3 obstacles, a saved 0 becomes 1 and a saved 1 becomes 2, while a
  // saved 2 gives 3, so the index returns to 0 and the list is shuffled.
  if (index >= static_cast<int64_t>(Obstacles.size())) {
    PlayerData::SetObstacleIndex(0);
    Helpers::CollectionUtility::Shuffle(Obstacles, level);
  } else {
    PlayerData::SetObstacleIndex(static_cast<int>(index));
  }
}

// Fields must not be empty. The result refers into Fields, so it holds only until that list is
// changed or reordered.
const IdentifiedTemplate& SceneController::FetchUniqueWorld() const {
  std::vector<const IdentifiedTemplate*> candidates;
  for (const IdentifiedTemplate& field : Fields) candidates.push_back(&field);
  const std::string lastWorldId = PlayerData::LastWorldId();
  auto last = std::find_if(candidates.begin(), candidates.end(),
                           [&](const IdentifiedTemplate* field) { return field->Id == lastWorldId; });
  if (last != candidates.end()) candidates.erase(last);
  // A single field that was the last world's leaves no other to choose; it is used again.
  if (candidates.empty()) return Fields.front();
  // World numbers count from 1. With fields A, B and C and B used last, the candidates are A and
  // C: world 1 gives A, world 2 gives C and world 3 wraps round to A.
  return *candidates[Wrap(static_cast<int64_t>(PlayerData::World()) - 1, candidates.size())];
}

// Obstacles must not be empty, since its size is a divisor below.
const IdentifiedTemplate& SceneController::FetchUniqueObstacle() const {
  // Counts levels from the first one with an obstacle: with a configured level of 5, level 6 gives
  // 0. The level is widened first so that the subtraction cannot overflow an int.
  const int64_t k =
      static_cast<int64_t>(PlayerData::Level()) - Models::GameConfig::Instance().SpawnObstaclesAfterLevel - 1;
  std::vector<const IdentifiedTemplate*> candidates;
  for (const IdentifiedTemplate& obstacle : Obstacles) candidates.push_back(&obstacle);
  // The whole quotient is the number of finished passes. With 4 obstacles, k from 0 to 3 gives 0
  // and skips the filter, and k of 4 starts the second pass.
  if (k / static_cast<int64_t>(Obstacles.size()) != 0) {
    const auto& met = PlayerData::LastObstacleIds();
    std::erase_if(candidates, [&](const IdentifiedTemplate* obstacle) { return met.Contains(obstacle->Id); });
  }
  // Once every obstacle was met in this world, any may come again.
  if (candidates.empty()) return Obstacles[Wrap(k, Obstacles.size())];
  // The remainder is taken over what the filter left: with k of 5 and three of four obstacles
  // remaining, the third remaining one is chosen.
  return *candidates[Wrap(k, candidates.size())];
}

}  // namespace Game::Scripts::Controllers
