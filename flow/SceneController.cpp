#include "flow/SceneController.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/MatchController.h"
#include "framework/utility/CollectionUtility.h"
#include "framework/utility/ObservableList.h"
#include "gameplay/field/GameFieldBehaviour.h"

namespace Game::Scripts::Controllers {
namespace {

using Models::PlayerData;

/// value mod count, never negative.
size_t Wrap(int value, size_t count) {
  const int size = static_cast<int>(count);
  return static_cast<size_t>(((value % size) + size) % size);
}

}  // namespace

SceneController::SceneController() = default;
SceneController::~SceneController() = default;

Behaviours::Field::GameFieldBehaviour* SceneController::GameField() const { return currentField_.Get(); }

engine::GameObject* SceneController::Obstacle() const { return currentObstacle_.Get(); }

Zintar::Scripts::Behaviours::PlayerBehaviour* SceneController::Player() const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  return field != nullptr ? field->Player() : nullptr;
}

void SceneController::PrepareForMatch(const Models::TeamData& playerData, const Models::TeamData& bot1Data,
                                      const Models::TeamData& bot2Data) {
  SetGameField();
  if (matchController_) matchController_->Dispose();
  matchController_.reset();
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) {
    engine::Log::Error("SceneController: there is no field to build a match on.");
    return;
  }
  matchController_ = std::make_unique<MatchController>(*field, playerData, bot1Data, bot2Data);
  matchPrepared_.Raise();
}

void SceneController::SetGameField() {
  if (Fields.empty()) return;
  const IdentifiedTemplate& field = FetchUniqueWorld();
  if (Behaviours::Field::GameFieldBehaviour* current = GameField()) engine::Object::Destroy(&current->GetGameObject());
  engine::GameObject* instance = field.Prefab->Instantiate();
  currentField_ = instance->GetComponent<Behaviours::Field::GameFieldBehaviour>();
  if (!currentField_) {
    engine::Log::Error("The field template '" + field.Prefab->Name() + "' has no GameFieldBehaviour on its root.");
    engine::Object::Destroy(instance);
    return;
  }
  Log.Info("Field: " + field.Id);

  const int level = PlayerData::Level();
  if (Obstacles.empty() || level <= Models::GameConfig::Instance().SpawnObstaclesAfterLevel) return;
  const IdentifiedTemplate& obstacle = FetchUniqueObstacle();
  engine::Object::Destroy(currentObstacle_.Get());
  engine::GameObject* placed = obstacle.Prefab->Instantiate();
  currentObstacle_ = placed;
  if (engine::GameObject* root = currentField_->ObstacleRoot()) {
    placed->GetTransform().SetPosition(root->GetTransform().Position());
    placed->SetParent(root);
  }
  const int index = PlayerData::ObstacleIndex() + 1;
  if (index == static_cast<int>(Obstacles.size())) {
    PlayerData::SetObstacleIndex(0);
    Helpers::CollectionUtility::Shuffle(Obstacles, level);
  } else {
    PlayerData::SetObstacleIndex(index);
  }
}

const IdentifiedTemplate& SceneController::FetchUniqueWorld() const {
  std::vector<const IdentifiedTemplate*> candidates;
  for (const IdentifiedTemplate& field : Fields) candidates.push_back(&field);
  const std::string lastWorldId = PlayerData::LastWorldId();
  auto last = std::find_if(candidates.begin(), candidates.end(),
                           [&](const IdentifiedTemplate* field) { return field->Id == lastWorldId; });
  if (last != candidates.end()) candidates.erase(last);
  // A single field that was the last world's leaves no other to choose; it is used again.
  if (candidates.empty()) return Fields.front();
  return *candidates[Wrap(PlayerData::World() - 1, candidates.size())];
}

const IdentifiedTemplate& SceneController::FetchUniqueObstacle() const {
  const int k = PlayerData::Level() - Models::GameConfig::Instance().SpawnObstaclesAfterLevel - 1;
  std::vector<const IdentifiedTemplate*> candidates;
  for (const IdentifiedTemplate& obstacle : Obstacles) candidates.push_back(&obstacle);
  if (k / static_cast<int>(Obstacles.size()) != 0) {
    const auto& met = PlayerData::LastObstacleIds();
    std::erase_if(candidates, [&](const IdentifiedTemplate* obstacle) { return met.Contains(obstacle->Id); });
  }
  // Once every obstacle was met in this world, any may come again.
  if (candidates.empty()) return Obstacles[Wrap(k, Obstacles.size())];
  return *candidates[Wrap(k, candidates.size())];
}

}  // namespace Game::Scripts::Controllers
