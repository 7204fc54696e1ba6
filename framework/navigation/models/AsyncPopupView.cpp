/*
 * Holds a popup back until its content routine has finished. OpenPopup puts up the loading overlay
 * and starts two routines, a wait timer and InitializeContent. Finished content stops the timer
 * and closes the overlay, and OnLoadingOverlayClosed then hands over to PopupView::OpenPopup; a
 * timeout goes to ClosePopup instead. The paths share contentReady_: while it is false a close
 * also has to stop the preparation, and a close clears it so that a late overlay report shows
 * nothing.
 */
#include "framework/navigation/models/AsyncPopupView.h"

#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/AsyncPopupParams.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/OverlayView.h"

namespace Qelvane::Plugins::QelNavigation::Models {
namespace {

using QelCoroutine::CoroutineController;

constexpr float kWaitTimerStepSeconds = 0.1f;

// An empty key means the routine was not started yet, as when a popup is closed before its first
// open.
void StopIfRunning(const std::string& key) {
  if (!key.empty() && CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

}  // namespace

bool AsyncPopupView::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  contentReady_ = false;
  opened_ = false;
  std::shared_ptr<AsyncPopupParams> given = std::dynamic_pointer_cast<AsyncPopupParams>(params);
  // The cast gives null for a plain request, which is then dereferenced and wrapped, so params
  // itself must not be null.
  parameters_ = given ? given : std::make_shared<AsyncPopupParams>(*params, -1);
  Initialize(*parameters_);
  // A refusal comes before the overlay and the routines are started, so Close is enough and
  // StopPreparation is not needed.
  if (!CheckRequiredConditions(given)) {
    Close();
    return false;
  }
  loadingOverlay_ = nullptr;
  if (parameters_->ShowLoadingOverlay) {
    if (OverlayManager* overlays = Nav::Overlay())
      loadingOverlay_ = dynamic_cast<OverlayView*>(
          overlays->Open(std::make_shared<OverlayParams>(parameters_->LoadingOverlayContentType, false, false, false)));
  }
  // With a limit of 5 the popup closes at the first check after 5 s, up to about 0.1 s late; -1
  // gives a deadline the clock does not reach.
  closeBy_ = parameters_->WaitTimeInSeconds == -1
                 ? engine::DateTime::MaxValue()
                 : engine::Time::UtcNow().AddSeconds(parameters_->WaitTimeInSeconds);
  // Keys of this popup alone: every asynchronous popup runs the same routines, and one popup's leftover must
  // neither block another's nor be stopped by it.
  std::string own = "#";
  own += std::to_string(GetInstanceId());
  engine::Routine timer = WaitTimer();
  // The key is generated before the routine is moved away, and stored before the content routine
  // starts, so that OnContentPrepared can stop the timer by it.
  waitTimerKey_ = CoroutineController::GenerateKey(timer) + own;
  CoroutineController::StartCoroutine(GetHandle(), std::move(timer), waitTimerKey_, true);
  engine::Routine content = InitializeContent();
  contentRoutineKey_ = CoroutineController::GenerateKey(content) + own;
  CoroutineController::StartCoroutine(GetHandle(), std::move(content), contentRoutineKey_, true,
                                      [this](bool stopped) { OnContentPrepared(stopped); });
  return true;
}

void AsyncPopupView::OnContentPrepared(bool stopped) {
  if (stopped) return;
  StopIfRunning(waitTimerKey_);
  contentReady_ = true;
  OverlayManager* overlays = Nav::Overlay();
  // Another overlay on screen (one this popup did not open) is not this popup's to close.
  if (!parameters_->ShowLoadingOverlay || overlays == nullptr || OwnLoadingOverlay() == nullptr) {
    OnLoadingOverlayClosed(parameters_->LoadingOverlayContentType);
    return;
  }
  // Subscribing has to come before Close: the overlay was requested without animation, so it can
  // report closed while Close is still running.
  loadingOverlayClosed_ =
      overlays->Closed().Subscribe(GetHandle(), [this](const std::string& contentType) { OnLoadingOverlayClosed(contentType); });
  overlays->Close();
}

void AsyncPopupView::OnLoadingOverlayClosed(const std::string& contentType) {
  if (contentType != parameters_->LoadingOverlayContentType) return;
  loadingOverlayClosed_.Reset();
  // A popup closed in the meantime has contentReady_ false and stays hidden. The call names the
  // base class because the override would start the preparation again.
  if (contentReady_) PopupView::OpenPopup(parameters_);
}

engine::Routine AsyncPopupView::WaitTimer() {
  while (closeBy_ >= engine::Time::UtcNow()) co_yield engine::WaitForSecondsRealtime(kWaitTimerStepSeconds);
  log_.Info("Waiting timer has finished. Closing popup!");
  ClosePopup();
}

OverlayView* AsyncPopupView::OwnLoadingOverlay() const {
  OverlayView* own = loadingOverlay_.Get();
  const OverlayManager* overlays = Nav::Overlay();
  return own != nullptr && overlays != nullptr && overlays->ActiveOverlayView() == own ? own : nullptr;
}

// Once the content is ready the timer has been stopped and the overlay dealt with, so there is
// nothing left to undo.
void AsyncPopupView::StopPreparation() {
  if (contentReady_) return;
  StopIfRunning(contentRoutineKey_);
  StopIfRunning(waitTimerKey_);
  if (OverlayManager* overlays = Nav::Overlay(); overlays != nullptr && OwnLoadingOverlay() != nullptr)
    overlays->Close();
}

void AsyncPopupView::ClosePopup() {
  if (IsClosing()) return;
  // This comes before contentReady_ is cleared; the other way round, a popup already on screen
  // would be treated as still preparing.
  StopPreparation();
  Close();
  contentReady_ = false;
}

// Closed at once before its content was ready, a preparation left running would show the popup again later.
void AsyncPopupView::ClosePopupNow() {
  StopPreparation();
  PopupView::ClosePopupNow();
  contentReady_ = false;
}

void AsyncPopupView::OnOpened() {
  PopupView::OnOpened();
  // Set after the base report returns, so a close click handled during that report is still
  // ignored.
  opened_ = true;
}

void AsyncPopupView::CloseButtonClicked() {
  if (!opened_) return;
  PopupView::CloseButtonClicked();
}

bool AsyncPopupView::CheckRequiredConditions(const std::shared_ptr<AsyncPopupParams>&) { return true; }

engine::Routine AsyncPopupView::InitializeContent() { co_yield engine::NextFrame{}; }

}  // namespace Qelvane::Plugins::QelNavigation::Models
