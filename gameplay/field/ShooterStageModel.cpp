/*
 * Chooses a ball template for one shooter's placement, spawns a ball from the pool and lays it
 * hidden on its spot. Initialize begins with Dispose, so a placement holds at most one ball
 * however often it is readied. The ball reaches the shooter here only if the stages controller
 * names this placement as the current one; otherwise it waits in ball_ until someone fetches it
 * through GetBall.
 */
#include "gameplay/field/ShooterStageModel.h"

#include <utility>

#include "core/models/TeamData.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Zintar::Scripts::Models {
namespace {

using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

/// Placed balls are shown at this scale.
constexpr float kBallScale = 1.75f;

}  // namespace

ShooterStageModel::ShooterStageModel(engine::Ref<Behaviours::PlayerBehaviour> player,
                                     engine::Ref<engine::Transform> playerPosition,
                                     engine::Ref<engine::Transform> ballPosition)
    : player_(std::move(player)), playerPosition_(std::move(playerPosition)), ballPosition_(std::move(ballPosition)) {}

Behaviours::PlayerBehaviour* ShooterStageModel::GetPlayer() const { return player_.Get(); }

Behaviours::BallBehaviour* ShooterStageModel::GetBall() const { return ball_.Get(); }

void ShooterStageModel::Initialize(std::shared_ptr<const ::Game::Scripts::Models::BallItemData> ballData) {
  Dispose();
  Behaviours::PlayerBehaviour* player = GetPlayer();
  if (ballData == nullptr && player != nullptr) ballData = player->Data().BallData;
  if (ballData == nullptr) {
    if (auto* catalogues = ::Game::Scripts::Controllers::CustomizationController::Instance())
      ballData = catalogues->GetRandomCustomizationItem();
  }
  // The fallbacks above look for an item, not for a template: an item that has no template is not
  // replaced by the next source but ends in the error below.
  const engine::Template* ballTemplate = ballData != nullptr ? ballData->BallObject().get() : nullptr;
  if (ballTemplate == nullptr) {
    engine::Log::Error("A placement of '" + (player != nullptr ? player->GetGameObject().Name() : std::string("?")) +
                       "' has no ball item with a ball template; it stays without a ball.");
    return;
  }
  engine::GameObject* spawned = QelObjectPoolManager::Spawn(*ballTemplate);
  auto* ball = spawned->GetComponent<Behaviours::BallBehaviour>();
  if (ball == nullptr) {
    engine::Log::Error("The ball template '" + ballTemplate->Name() + "' has no BallBehaviour on its root.");
    // ball_ is not set yet, so a later Dispose could not find this object; it has to go back to
    // the pool here.
    QelObjectPoolManager::Recycle(spawned);
    return;
  }
  ball_ = ball;
  if (engine::Transform* spot = GetBallPosition()) spawned->GetTransform().SetPosition(spot->Position());
  spawned->GetTransform().SetLocalScale(engine::Vector3(kBallScale));
  spawned->SetActive(false);
  Log.Debug((player != nullptr ? player->GetGameObject().Name() : std::string()) + ": Ball -> " + spawned->Name());
  // The comparison is by address, so a copy of the current placement would not count as current.
  if (player != nullptr && Controllers::GameplayStagesController::GetShooterCurrentPlacement(*player) == this)
    player->SetBall(ball);
}

void ShooterStageModel::Dispose() {
  if (Behaviours::BallBehaviour* ball = GetBall()) QelObjectPoolManager::Recycle(ball);
  // Clearing the reference keeps a second Dispose from handing the same ball to the pool twice.
  ball_.Reset();
}

}  // namespace Game::Zintar::Scripts::Models
