#include "flow/GameOverPanel.h"

#include "core/GameBaseController.h"
#include "core/config/GameConfig.h"
#include "flow/GameController.h"
#include "flow/GameOverPanelParams.h"
#include "framework/coroutine/CoroutineController.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Scripts::Views::Panels {
namespace {

using Elements::ButtonElement;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

/// Whether the win completes its world at or past the world from which the game goes home between worlds.
bool CompletesReturnWorld(const Models::GameOverPanelParams& request) {
  if (request.MatchStatistics.MatchResult != Models::MatchResultType::Win) return false;
  const Controllers::GameController* hub = Controllers::GameController::Instance();
  if (hub == nullptr) return false;
  return request.WinCountAtCurrentWorld + 1 == hub->GetRequiredWinCountForWorld(request.PlayerCurrentWorld) &&
         request.PlayerCurrentWorld >= Models::GameConfig::Instance().ReturnToMainMenuWorld - 1;
}

}  // namespace

void GameOverPanel::Open(const std::shared_ptr<Qelvane::Plugins::QelNavigation::Models::PanelParams>& params) {
  PanelView::Open(params);
  IsSuccess = false;
  shouldReturnToMainMenu_ = false;
  if (auto* request = dynamic_cast<const Models::GameOverPanelParams*>(params.get())) {
    matchResultsStats_ = request->MatchStatistics;
    shouldReturnToMainMenu_ = CompletesReturnWorld(*request);
  }
  expiryReported_ = false;
  applicationQuit_ = Qelvane::Controllers::GameBaseController::ApplicationQuit().Subscribe(
      GetHandle(), [this] { OnApplicationQuit(); });
  const std::vector<ButtonElement*> buttons = AnimationToggleButtons();
  if (!buttonsInitialized_) {
    for (ButtonElement* button : buttons) button->Init();
    buttonsInitialized_ = true;
  }
  for (ButtonElement* button : buttons) {
    button->SetInteractable(true);
    button->SetActive(true);
  }
}

void GameOverPanel::Close() {
  PanelView::Close();
  applicationQuit_.Reset();
  OnClosed();
}

void GameOverPanel::OnHomeButtonClicked() { LeaveWith(homeButtonClicked_); }

void GameOverPanel::OnContinueButtonClicked() {
  LeaveWith(shouldReturnToMainMenu_ ? homeButtonClicked_ : continueButtonClicked_);
}

std::vector<ButtonElement*> GameOverPanel::AnimationToggleButtons() const {
  std::vector<ButtonElement*> buttons;
  for (const engine::Ref<ButtonElement>& button : {HomeButton, ContinueButton})
    if (ButtonElement* present = button.Get()) buttons.push_back(present);
  return buttons;
}

void GameOverPanel::LeaveWith(engine::Event<>& clicked) {
  for (ButtonElement* button : AnimationToggleButtons()) {
    button->SetInteractable(false);
    button->SetActive(false);
  }
  CoroutineController::DoAfterGivenTime(
      GetHandle(), kButtonActionDelay, [&clicked] { clicked.Raise(); }, std::nullopt, false, true);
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
