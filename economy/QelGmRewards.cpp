/*
 * The callback queued here captures this, so the module must outlive the wait for the handshake.
 */
#include "economy/QelGmRewards.h"

#include "core/gm/QelGm.h"

namespace Qelvane::Plugins::QelRewards {

QelGmRewards::QelGmRewards() {
  QelGameMaster::QelGm::DoAfterInitialized([this] {
    initialized_ = true;
    log_.Debug("Rewards received the handshake");
  });
}

}  // namespace Qelvane::Plugins::QelRewards
