#include "leagues/QelGmLeaderboard.h"

#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "economy/QelGmRewards.h"
#include "engine/json/Value.h"

namespace Qelvane::Plugins::QelLeaderboard {

QelGmLeaderboard::QelGmLeaderboard() {
  QelGameMaster::QelGm::DoAfterInitialized(
      [this](const engine::json::Object& parameters, const QelGameMaster::QelGmGameSettings&) {
        Initialize(parameters);
      });
}

void QelGmLeaderboard::Initialize(const engine::json::Object& parameters) {
  if (!Game::Scripts::Models::GameConfig::Instance().LeaderboardEnabled.Get()) {
    log_.Debug("Leaderboards are switched off");
    return;
  }
  initialized_ = true;
  log_.Debug("Leaderboards received the handshake");
  const engine::json::Value* rewards = parameters.Find("rewards");
  QelRewards::QelGmRewards* rewardsModule = QelGameMaster::QelGm::Rewards();
  if (rewards != nullptr && rewards->IsString() && rewardsModule != nullptr)
    rewardsModule->PushRewardData(rewards->AsString());
}

}  // namespace Qelvane::Plugins::QelLeaderboard
