#include "core/CoreBringUp.h"

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "core/models/PlayerData.h"
#include "engine/base/Log.h"

namespace Qelvane::Controllers {

void BringUpCore() {
  using Game::Scripts::Models::PlayerData;
  using Plugins::QelGameMaster::QelGmPlayerStats;
  // A second bring-up would poll twice and load the save over the live player data.
  static bool broughtUp = false;
  if (broughtUp) {
    engine::Log::Error("The application core is brought up once per run, by the root's creation; ignored.");
    return;
  }
  broughtUp = true;
  InternetConnectionController::Initialize();
  PlayerData::Instance();
  QelGmPlayerStats::DoAfterInitialized([] { PlayerData::Instance().Load(); });
  Game::Scripts::Models::GameConfig::Instance();
  Plugins::QelGameMaster::QelGm::CreateModules();
}

}  // namespace Qelvane::Controllers
