#include "services/QelGmReporting.h"

#include "core/gm/QelGm.h"

namespace Qelvane::Plugins::QelGameMaster {

QelGmReporting::QelGmReporting() {
  QelGm::DoAfterInitialized([this] {
    initialized_ = true;
    log_.Debug("Reporting is ready for PlayerId " + std::to_string(QelGm::PlayerId()));
  });
}

}  // namespace Qelvane::Plugins::QelGameMaster
