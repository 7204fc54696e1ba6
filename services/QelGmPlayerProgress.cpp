#include "services/QelGmPlayerProgress.h"

#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"

namespace Qelvane::Plugins::QelGameMaster {

QelGmPlayerProgress::QelGmPlayerProgress() {
  QelGm::DoAfterInitialized([this](const engine::json::Object&, const QelGmGameSettings& gameSettings) {
    initialized_ = true;
    trackProgressActive_ = gameSettings.TrackProgress();
    log_.Debug(trackProgressActive_ ? "Progress tracking is on" : "Progress tracking is off");
  });
}

}  // namespace Qelvane::Plugins::QelGameMaster
