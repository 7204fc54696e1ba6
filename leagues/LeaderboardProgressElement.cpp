#include "leagues/LeaderboardProgressElement.h"

#include <string>

namespace Game::Scripts::Views::Elements {

void LeaderboardProgressElement::Initialize(const Models::LeaderboardProgressPanelParams& params) {
  log_.Info("Scroller initialized", "LPA");
  params_ = params;
  const auto& rows = params.LeaderboardData.LeaderboardEntryData;
  if (rows.empty()) {
    log_.Error("Params.LeaderboardData.LeaderboardEntryData is null.", "LPA");
    Fail("RunAnimation");
    return;
  }
  const int playerIndex = params.LeaderboardData.PlayerIndex;
  if (playerIndex < 0 || playerIndex >= static_cast<int>(rows.size()) || rows[playerIndex] == nullptr) {
    log_.Error("RunAnimation crashed CrashReport: the player's row " + std::to_string(playerIndex) +
                   " is not in the table of " + std::to_string(rows.size()) + " rows",
               "LPA");
    Fail("RunAnimation");
    return;
  }
  log_.Info("Attemp to animate LPA " + std::to_string(params.LeaderboardData.PlayerPreviousRank - 1) + " -> " +
                std::to_string(playerIndex),
            "LPA");
  OnAnimationComplete();
}

void LeaderboardProgressElement::Dispose() {
  log_.Info("Scroller deactivating", "LPA");
  params_.reset();
}

void LeaderboardProgressElement::OnAnimationComplete() {
  log_.Info("Leaderboard Progress Popup animation completed", "LPA");
  animationFinished_.Raise();
}

void LeaderboardProgressElement::Fail(const std::string& reason) {
  OnFailedToLoadData();
  failedToLoadLeaderboard_.Raise(reason);
  animationFinished_.Raise();
}

}  // namespace Game::Scripts::Views::Elements
