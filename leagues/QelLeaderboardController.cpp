#include "leagues/QelLeaderboardController.h"

#include "leagues/Leaderboard.h"

namespace Qelvane::Plugins::QelLeaderboard {

QelLeaderboardController::QelLeaderboardController() = default;
QelLeaderboardController::~QelLeaderboardController() = default;

Leaderboard* QelLeaderboardController::GetLeaderboardByMode(uint32_t mode) const {
  for (const auto& leaderboard : leaderboards_)
    if (leaderboard->Data().Mode == mode) return leaderboard.get();
  return nullptr;
}

}  // namespace Qelvane::Plugins::QelLeaderboard
