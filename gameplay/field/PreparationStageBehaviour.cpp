/*
 * Puts the three shooters and the keeper on their starting spots with a pooled ball, then counts
 * four walks down before reporting the kick-off as ready. InitializeStage comes first and fills
 * ball_; Prepare sets the countdown and starts the moves, each of which is handed a callback into
 * OnArrived. The last arrival recycles the ball and runs the stored callback. A walk that lacks
 * its walker or its target counts as finished, so it cannot hold up the match.
 */
#include "gameplay/field/PreparationStageBehaviour.h"

#include <utility>

#include "core/models/TeamData.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/pool/QelObjectPoolManager.h"
#include "gameplay/ball/BallBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"

namespace Game::Zintar::Scripts::Behaviours {
namespace {

using Qelvane::Plugins::QelObjectPool::QelObjectPoolManager;

/// The kick-off ball is shown at this scale.
constexpr float kBallScale = 1.75f;
/// Three shooters and the keeper.
constexpr int kPreparations = 4;

}  // namespace

BallBehaviour* PreparationStageBehaviour::Ball() const { return ball_.Get(); }

void PreparationStageBehaviour::InitializeStage() {
  if (PlayerBehaviour* bot = LeftBot.Get()) bot->Initialize(LeftBotInitialPosition.Get());
  if (PlayerBehaviour* player = Player.Get()) player->Initialize(PlayerInitialPosition.Get());
  if (PlayerBehaviour* bot = RightBot.Get()) bot->Initialize(RightBotInitialPosition.Get());
  GoalKeeperBehaviour* keeper = GoalKeeper.Get();
  engine::Transform* keeperSpot = GoalKeeperInitialPosition.Get();
  if (keeper != nullptr && keeperSpot != nullptr) keeper->Initialize(*keeperSpot);
  // Null makes the ball come from the human's Data(), which is read only after that shooter was
  // initialised above.
  InitializePlayerBall(nullptr);
}

void PreparationStageBehaviour::InitializePlayerBall(
    std::shared_ptr<const ::Game::Scripts::Models::BallItemData> ballData) {
  // The old ball goes back before a new one is chosen, so a call that finds no template leaves the
  // stage without a ball, not with the former one.
  if (BallBehaviour* ball = Ball()) QelObjectPoolManager::Recycle(ball);
  ball_.Reset();
  if (ballData == nullptr && Player) ballData = Player->Data().BallData;
  const engine::Template* ballTemplate = ballData != nullptr ? ballData->BallObject().get() : nullptr;
  if (ballTemplate == nullptr) return;
  engine::GameObject* spawned = QelObjectPoolManager::Spawn(*ballTemplate);
  ball_ = spawned->GetComponent<BallBehaviour>();
  if (engine::Transform* spot = PlayerBallPosition.Get()) spawned->GetTransform().SetPosition(spot->Position());
  spawned->GetTransform().SetLocalScale(engine::Vector3(kBallScale));
  // A pooled ball may come back hidden from a stage placement; the kick-off ball is shown.
  spawned->SetActive(true);
}

void PreparationStageBehaviour::Prepare(std::function<void()> onPrepared) {
  // Counter and callback are set before the first move, because a missing walker calls OnArrived
  // directly from within this method. With one bot missing, the loop itself takes the counter from
  // 4 to 3 and three real arrivals bring it to 0.
  remainingPreparations_ = kPreparations;
  onPrepared_ = std::move(onPrepared);
  // The stage goes with its field; an arrival after that has nothing to count.
  engine::Ref<PreparationStageBehaviour> self(this);
  auto arrived = [self] {
    if (PreparationStageBehaviour* stage = self.Get()) stage->OnArrived();
  };
  PlayerBehaviour* player = Player.Get();
  // The turn gets no callback and is not one of the four counted moves; the human's walk in the
  // table below is.
  if (player != nullptr && PlayerPreparedPosition) player->TurnAround(*PlayerPreparedPosition, PreparationTime);
  const std::pair<PlayerBehaviour*, engine::Transform*> moves[] = {
      {LeftBot.Get(), LeftBotPreparedPosition.Get()},
      {RightBot.Get(), RightBotPreparedPosition.Get()},
      {player, PlayerPreparedPosition.Get()},
  };
  for (const auto& [shooter, target] : moves) {
    if (shooter == nullptr || target == nullptr) {
      engine::Log::Error("The kick-off stage of '" + GetGameObject().Name() +
                         "' lacks a shooter or its prepared spot; that walk counts as done.");
      OnArrived();
      continue;
    }
    shooter->MovePlayerFacingForward(*target, PreparationTime, arrived);
  }
  GoalKeeperBehaviour* keeper = GoalKeeper.Get();
  engine::Transform* keeperTarget = GoalKeeperPreparedPosition.Get();
  if (keeper != nullptr && keeperTarget != nullptr) {
    keeper->MoveTo(*keeperTarget, PreparationTime, arrived);
  } else {
    engine::Log::Error("The kick-off stage of '" + GetGameObject().Name() +
                       "' lacks its keeper or the keeper's prepared spot; that walk counts as done.");
    OnArrived();
  }
  if (engine::GameObject* camera = StageCamera()) camera->SetActive(false);
}

void PreparationStageBehaviour::OnArrived() {
  if (--remainingPreparations_ > 0) return;
  if (BallBehaviour* ball = Ball()) QelObjectPoolManager::Recycle(ball);
  ball_.Reset();
  // The exchange empties the member before the call, so the callback may start another Prepare
  // without losing the new callback, and a further arrival finds nothing to run.
  if (std::function<void()> onPrepared = std::exchange(onPrepared_, nullptr)) onPrepared();
}

}  // namespace Game::Zintar::Scripts::Behaviours
