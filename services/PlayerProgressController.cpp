#include "services/PlayerProgressController.h"

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"

namespace Game::Scripts::Controllers {

void PlayerProgressController::Initialize() {
  using Qelvane::Plugins::QelGameMaster::QelGm;
  using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;
  log_.Info("Player progress tracking begins.");
  QelGm::DoAfterInitialized(QelGm::InitializedAction(
      [this](const engine::json::Object&, const QelGmGameSettings& settings) {
        isTrackProgressActive_ = settings.TrackProgress();
      }));
}

}  // namespace Game::Scripts::Controllers
