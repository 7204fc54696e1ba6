#include "economy/UpgradeController.h"

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"

namespace Game::Scripts::Controllers {

bool UpgradeController::Enabled() {
  return initialized_ && Models::PlayerData::Level() >= Models::GameConfig::Instance().UpgradeLevelRequirement.Get();
}

Models::GameUpgrades UpgradeController::GetPlayerUpgrades() {
  if (!Enabled()) return {};
  using Models::PlayerData;
  return {PlayerData::SpeedUpgradeLevel(), PlayerData::ShootingPowerUpgradeLevel(), PlayerData::AgilityUpgradeLevel(),
          PlayerData::StrengthUpgradeLevel(), PlayerData::IncomeUpgradeLevel()};
}

}  // namespace Game::Scripts::Controllers
