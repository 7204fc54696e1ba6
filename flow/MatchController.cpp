#include "flow/MatchController.h"

#include <vector>

#include "core/models/PlayerData.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"

namespace Game::Scripts::Controllers {

using Zintar::Scripts::Behaviours::PlayerBehaviour;

MatchController::MatchController(Behaviours::Field::GameFieldBehaviour& gameField, const Models::TeamData& playerData,
                                 const Models::TeamData& bot1Data, const Models::TeamData& bot2Data)
    : gameField_(&gameField) {
  Log.Debug("Match built on " + gameField.GetGameObject().Name());
  Models::PlayerData::SetLastMatchedPlayerId(bot1Data.PlayerId);
  if (PlayerBehaviour* player = Player()) player->SetData(playerData, false);
  if (PlayerBehaviour* bot = Bot1()) bot->SetData(bot1Data, true);
  if (PlayerBehaviour* bot = Bot2()) bot->SetData(bot2Data, true);
  Zintar::Scripts::Controllers::GameplayStagesController::Initialize(gameField.PreparationStage(), gameField.Stages(),
                                                                     &gameField);
}

Behaviours::Field::GameFieldBehaviour* MatchController::GameField() const { return gameField_.Get(); }

PlayerBehaviour* MatchController::Player() const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  return field != nullptr ? field->Player() : nullptr;
}

PlayerBehaviour* MatchController::Bot1() const { return Bot(0); }

PlayerBehaviour* MatchController::Bot2() const { return Bot(1); }

PlayerBehaviour* MatchController::Bot(size_t index) const {
  Behaviours::Field::GameFieldBehaviour* field = GameField();
  if (field == nullptr) return nullptr;
  const std::vector<PlayerBehaviour*> bots = field->BotPlayers();
  return index < bots.size() ? bots[index] : nullptr;
}

}  // namespace Game::Scripts::Controllers
