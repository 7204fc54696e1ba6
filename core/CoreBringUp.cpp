/*
 * Starts the core singletons and creates the backend modules in one fixed sequence.
 */
#include "core/CoreBringUp.h"

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"

namespace Qelvane::Controllers {

void BringUpCore() {
  using Game::Scripts::Models::PlayerData;
  using Plugins::QelGameMaster::QelGmPlayerStats;
  InternetConnectionController::Initialize();
  PlayerData::Instance();
  // Queued before CreateModules, so the load is already waiting when the stats gate opens.
  QelGmPlayerStats::DoAfterInitialized([] { PlayerData::Instance().Load(); });
  Game::Scripts::Models::GameConfig::Instance();
  Plugins::QelGameMaster::QelGm::CreateModules();
}

}  // namespace Qelvane::Controllers
