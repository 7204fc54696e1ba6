#include "flow/GameOverPanel.h"

#include "core/GameBaseController.h"
#include "flow/GameOverPanelParams.h"

namespace Game::Scripts::Views::Panels {

void GameOverPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  if (auto* request = dynamic_cast<const Models::GameOverPanelParams*>(params.get()))
    matchResultsStats_ = request->MatchStatistics;
  expiryReported_ = false;
  applicationQuit_ = Qelvane::Controllers::GameBaseController::ApplicationQuit().Subscribe(
      GetHandle(), [this] { OnApplicationQuit(); });
}

void GameOverPanel::Close() {
  PanelView::Close();
  applicationQuit_.Reset();
  OnClosed();
}

void GameOverPanel::OnQuit() { OnApplicationQuit(); }

void GameOverPanel::OnApplicationQuit() {
  // The root's quit and the engine's own both arrive; the expiry is told once.
  if (!applicationQuit_ || expiryReported_) return;
  if (matchResultsStats_.MatchResult == Models::MatchResultType::Win) return;
  expiryReported_ = true;
  rematchOptionsExpired_.Raise();
}

}  // namespace Game::Scripts::Views::Panels
