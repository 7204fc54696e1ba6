#include "economy/QelGmRewards.h"

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "economy/QelRewardsController.h"
#include "economy/RewardDTO.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Record.h"
#include "engine/json/Value.h"
#include "flow/GameController.h"

namespace Qelvane::Plugins::QelRewards {

QelGmRewards::QelGmRewards() {
  QelGameMaster::QelGm::DoAfterInitialized(
      [this](const engine::json::Object& parameters, const QelGameMaster::QelGmGameSettings&) {
        Initialize(parameters);
      });
  if (auto* root = Game::Scripts::Controllers::GameController::Instance()) {
    root->DoAfterInitialized([] { QelRewardsController::NotifyRewards(); });
  } else {
    engine::Log::Error("The rewards module found no root controller; rewards are shown after the handshake only.");
  }
}

void QelGmRewards::Initialize(const engine::json::Object& parameters) {
  initialized_ = true;
  log_.Debug("Rewards received the handshake");
  const engine::json::Value* rewards = parameters.Find("rewards");
  if (rewards != nullptr && rewards->IsString()) PushRewardData(rewards->AsString());
  QelRewardsController::NotifyRewards();
}

void QelGmRewards::PushRewardData(std::string_view rewardsData) {
  QelRewardsController::AddRewards(GetRewardsCollection(rewardsData));
}

std::vector<RewardDTO> QelGmRewards::GetRewardsCollection(std::string_view rewardsData) {
  std::vector<RewardDTO> records;
  engine::json::ParseResult parsed = engine::json::Parse(rewardsData);
  const engine::json::Array* list = parsed ? parsed.value->TryGetArray() : nullptr;
  if (list == nullptr) {
    engine::Log::Error("The backend's \"rewards\" is no JSON array; no reward is taken from it.");
    return records;
  }
  for (const engine::json::Value& item : *list) {
    RewardDTO record;
    if (engine::json::FromValue(item, record)) {
      records.push_back(std::move(record));
    } else {
      engine::Log::Error("A reward record of the backend is no object; it is left out.");
    }
  }
  return records;
}

}  // namespace Qelvane::Plugins::QelRewards
