/*
 * Rewrites the bonus coins of result-panel requests still waiting in the queue; the cast skips a
 * request that has the panel's name but another parameter type.
 */
#include "flow/MatchEndPanelController.h"

#include "flow/GameOverPanelParams.h"

namespace Game::Scripts::Controllers {

void MatchEndPanelController::UpdateGameOverPanelParams(int extraCoin) {
  for (const std::shared_ptr<PanelParams>& waiting : Waiting()) {
    if (waiting == nullptr || waiting->ContentType != "GameOverPanel") continue;
    if (auto* result = dynamic_cast<Models::GameOverPanelParams*>(waiting.get())) result->BonusCoinAmount = extraCoin;
  }
}

}  // namespace Game::Scripts::Controllers
