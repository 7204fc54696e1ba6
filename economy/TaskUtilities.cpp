#include "economy/TaskUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "economy/QuestInfo.h"
#include "economy/QuestProgress.h"
#include "economy/TaskHandlers.h"
#include "engine/base/Log.h"
#include "flow/GameController.h"

namespace Game::Scripts::Quests::TaskUtilities {
namespace {

uint32_t ToCoins(double value) {
  if (!(value > 0.0)) return 0;
  return static_cast<uint32_t>(std::min(std::round(value), double{std::numeric_limits<uint32_t>::max()}));
}

}  // namespace

TaskHandlerMap CreateTaskHandlers() {
  TaskHandlerMap handlers;
  handlers[Tasks::TaskType::ScoreGoal] = std::make_unique<Handlers::ScoreGoalTaskHandler>();
  handlers[Tasks::TaskType::PlayMatch] = std::make_unique<Handlers::PlayMatchTaskHandler>();
  handlers[Tasks::TaskType::CollectCoin] = std::make_unique<Handlers::CollectCoinTaskHandler>();
  for (auto& [type, handler] : handlers) handler->Initialize();
  return handlers;
}

std::shared_ptr<Models::QuestProgress> CreateQuestProgress(const BaseQuestInfo& info) {
  std::shared_ptr<Tasks::TaskBase> task = info.CreateTaskBase();
  if (!task) {
    engine::Log::Error("The quest " + info.DescriptionKey + " makes no task; it is not drawn.");
    return nullptr;
  }
  const auto& multipliers = Models::GameConfig::Instance().QuestRewardMultipliers;
  const int difficulty = static_cast<int>(info.Difficulty);
  if (difficulty < 0 || difficulty >= static_cast<int>(multipliers.size())) {
    engine::Log::Error("The quest " + info.DescriptionKey + " has the difficulty " + std::to_string(difficulty) +
                       ", which has no reward; it is not drawn.");
    return nullptr;
  }
  // Rewards grow with the player as a win's coins do: a quest pays its factor in wins at the drawing level, and a
  // collect-coin quest asks for twice what it pays, so that claiming it is never the larger part of reaching it.
  const double winCoins = std::max(1.0f, Controllers::GameController::CalculateCoinRewardForWin(
                                             Models::PlayerData::Level()));
  const double multiplier = multipliers[static_cast<size_t>(difficulty)];
  const uint32_t reward = ToCoins(multiplier * winCoins);
  if (task->Type == Tasks::TaskType::CollectCoin) task->TargetValue = ToCoins(2.0 * multiplier * winCoins);
  return std::make_shared<Models::QuestProgress>(task, info.DescriptionKey, reward, info.Progress);
}

}  // namespace Game::Scripts::Quests::TaskUtilities
