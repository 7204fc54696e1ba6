#include "leagues/QelGmLeaderboard.h"

#include "core/gm/QelGm.h"

namespace Qelvane::Plugins::QelLeaderboard {

QelGmLeaderboard::QelGmLeaderboard() {
  QelGameMaster::QelGm::DoAfterInitialized([this] {
    initialized_ = true;
    log_.Debug("Leaderboards received the handshake");
  });
}

}  // namespace Qelvane::Plugins::QelLeaderboard
