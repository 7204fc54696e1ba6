/*
 * Runs popups from a wait list, one after another. Register places a request and restarts the
 * OpenFromQueue routine, which waits until ShouldOpen agrees, takes the front request and passes
 * it to Open. When that popup has closed, ContentClosed restarts the routine, and the cycle goes
 * on until the list is empty and AllPopupsClosed is raised. Calling Open directly skips the list
 * and its checks.
 */
#include "framework/navigation/PopupManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/IPanelAnimationsHandler.h"
#include "framework/navigation/models/PanelView.h"
#include "framework/navigation/models/PopupView.h"

namespace Qelvane::Plugins::QelNavigation {

using Models::ContentBase;
using Models::NavigationType;
using Models::PopupParams;
using Models::PopupView;
using QelCoroutine::CoroutineController;

void PopupManager::OnStart() {
  ContentManagerBase::OnStart();
  const auto* canvas = GetGameObject().GetComponentInParent<engine::ui::Canvas>();
  // With a canvas order of 10 popups open at 15; without a parent canvas the base is 0 and they
  // open at 5.
  parentOrder_ = canvas != nullptr ? canvas->SortingOrder() : 0;
  // A close can restore the colour before any popup showed the background (a popup that refused to open).
  if (const engine::ui::Image* background = BackgroundImage.Get()) backgroundColor_ = background->GetColor();
}

PopupView* PopupManager::ActivePopupView() const { return dynamic_cast<PopupView*>(ActiveView()); }

void PopupManager::Register(const std::string& contentType, NavigationType navigationType,
                            PopupParams::OpeningAnimation customOpeningAnimation) {
  Register(std::make_shared<PopupParams>(contentType, navigationType, std::move(customOpeningAnimation), false, true));
}

void PopupManager::Register(const std::shared_ptr<PopupParams>& params) {
  if (!params) {
    log_.Error("Content Params could NOT be found!");
    return;
  }
  const std::string& contentType = params->ContentType;
  log_.Debug("REGISTER POPUP: " + contentType);
  // The check covers only the listed content types; others may be open and waiting several times
  // over.
  if (IsNoDuplicate(contentType) && (CompareActiveContentType(contentType) || queue_.CheckIfExists(*params))) {
    log_.Error("Same content with type " + contentType + " exists in queue. Discarding...");
    return;
  }
  // Raised after the duplicate check, so a discarded request is not announced.
  incomingPopupScreen_.Raise();
  // A request that cannot open now is turned into a Stack one, whatever the caller asked for. If A
  // and then B are registered during a panel change, B ends up ahead of A. ShouldOpen gets false
  // here so that asking neither subscribes to the panel nor stops the routine.
  if (IsBlacklisted(params.get()) || !ShouldOpen(false)) params->NavigationType = NavigationType::Stack;
  if (params->NavigationType == NavigationType::Stack) {
    queue_.Push(params);
  } else {
    queue_.Enqueue(params);
  }
  RestartOpenFromQueue(false);
}

ContentBase* PopupManager::Open(const std::string& contentType, NavigationType navigationType) {
  return Open(std::make_shared<PopupParams>(contentType, navigationType, nullptr, false, true));
}

ContentBase* PopupManager::Open(const std::shared_ptr<PopupParams>& params) {
  if (Initialize(params) == nullptr) return nullptr;
  // The order must be in the request before OpenPopup is given it.
  params->SortingOrder = CurrentOrder();
  PopupView* popup = ActivePopupView();
  // A popup that refuses to open yields null and leaves the background as it was.
  if (popup == nullptr || !popup->OpenPopup(params)) return nullptr;
  UpdateBackground(params->ShowBackgroundImage);
  return popup;
}

void PopupManager::Close(const std::string& contentType) {
  // The content type is compared only while a popup is active; with none open the call goes
  // through to Close.
  if (ActivePopupView() != nullptr && !CompareActiveContentType(contentType)) {
    log_.Warning("Popup is NOT active: " + contentType);
    return;
  }
  Close();
}

void PopupManager::Close() {
  log_.Debug("Closing...");
  // A second close while the popup scales out would report its close, and run its caller's callback, twice.
  if (const PopupView* closing = ActivePopupView(); closing != nullptr && closing->IsClosing()) return;
  ContentManagerBase::Close();
  if (PopupView* popup = ActivePopupView()) {
    log_.Warning("Closing active view...");
    popup->ClosePopup();
  }
}

void PopupManager::CloseNow(const std::string& contentType) {
  if (ActivePopupView() != nullptr && !CompareActiveContentType(contentType)) {
    log_.Warning("Popup is NOT active: " + contentType);
    return;
  }
  CloseNow();
}

void PopupManager::CloseNow() {
  log_.Debug("Closing Now!");
  // A popup already scaling out raised Closing when that close began; it now finishes at once.
  if (const PopupView* closing = ActivePopupView(); closing == nullptr || !closing->IsClosing())
    ContentManagerBase::Close();
  if (PopupView* popup = ActivePopupView()) {
    log_.Warning("Closing active view Now!");
    popup->ClosePopupNow();
  }
}

void PopupManager::CloseButtonClicked() {
  if (PopupView* popup = ActivePopupView()) {
    popup->CloseButtonClicked();
  } else {
    log_.Error("ActivePopupView is NULL!");
  }
}

void PopupManager::ContentClosed(bool isSuccess) {
  ContentManagerBase::ContentClosed(isSuccess);
  // The active view is already cleared when the delayed step runs. The background is updated
  // before the next popup is started, so it can stay up between two popups instead of flickering.
  CoroutineController::DoAfterFixedUpdate(
      GetHandle(),
      [this] {
        UpdateBackground(true);
        RestartOpenFromQueue(false);
      },
      std::nullopt, true);
}

PopupView* PopupManager::GetPopupView(const std::string& contentType) {
  ContentDefinitions& definitions = Definitions();
  auto found = definitions.find(contentType);
  auto* popup = found != definitions.end() ? dynamic_cast<PopupView*>(found->second.Get()) : nullptr;
  if (popup == nullptr) log_.Error("Content Definition could NOT be found!");
  return popup;
}

bool PopupManager::ExistsInQueue(const std::string& contentType) const {
  return std::any_of(queue_.begin(), queue_.end(), [&contentType](const auto& waiting) {
    return waiting != nullptr && waiting->ContentType == contentType;
  });
}

bool PopupManager::IsBlacklisted(const PopupParams* params) const {
  // No request counts as allowed; ShouldOpen relies on this when the wait list is empty and its
  // front is null.
  if (params == nullptr) return false;
  const PanelManager* panels = Nav::Panel();
  const Models::PanelView* panel = panels != nullptr ? panels->ActivePanelView() : nullptr;
  if (panel == nullptr) return false;
  auto allowed = AllowedPopupsByPanel.find(panel->ContentType);
  if (allowed == AllowedPopupsByPanel.end()) return false;
  // An entry with an empty list therefore blocks every popup over that panel, while having no
  // entry blocks none.
  return std::find(allowed->second.begin(), allowed->second.end(), params->ContentType) == allowed->second.end();
}

bool PopupManager::IsNoDuplicate(const std::string& contentType) const {
  return std::find(NoDuplicateContentTypes.begin(), NoDuplicateContentTypes.end(), contentType) !=
         NoDuplicateContentTypes.end();
}

// Tells whether the front request may open now. With shouldRegisterForPanelOpen set, a block by
// the allow-list also stops the routine and subscribes to the next panel opening, as only another
// panel can lift it. A block by a tutorial or a panel change just answers false, and the routine
// asks again.
bool PopupManager::ShouldOpen(bool shouldRegisterForPanelOpen) {
  bool answer = false;
  if (!BlockedByTutorial && ShouldOpenPopup) {
    std::shared_ptr<PopupParams> front = queue_.PeekStack();
    // A forced request passes the allow-list, but not a tutorial block or a running panel change,
    // which are tested before it.
    if (front && front->ForceShow) return true;
    answer = true;
  }
  // The popup already open is checked as well: if the current panel does not allow it, the waiting
  // ones are held too.
  const bool activeNotAllowed =
      ActivePopupView() != nullptr && IsBlacklisted(dynamic_cast<const PopupParams*>(ActiveParams().get()));
  if (activeNotAllowed || IsBlacklisted(queue_.PeekStack().get())) {
    if (shouldRegisterForPanelOpen) {
      // Touches are let through again while waiting, since it may be long before another panel
      // opens.
      SetRaycastBlockerActive(false);
      if (PanelManager* panels = Nav::Panel()) {
        panelOpened_ = panels->Opened().Subscribe(GetHandle(), [this](const std::string&) {
          panelOpened_.Reset();
          RestartOpenFromQueue(false);
        });
      }
      StopOpenFromQueue();
    }
    return false;
  }
  return answer;
}

engine::Routine PopupManager::OpenFromQueue(bool skipAnimations) {
  while (true) {
    // The answer is taken before the wait, so even a request that may open at once does so at the
    // end of the frame. A false answer leads to another try after that wait.
    const bool shouldOpen = ShouldOpen(true);
    co_yield engine::WaitForEndOfFrame{};
    if (shouldOpen) break;
  }
  // Nothing is lost by ending here: the request is still on the list, and closing the open popup
  // restarts the routine.
  if (ActiveView() != nullptr) co_return;
  if (!skipAnimations) {
    const PanelManager* panels = Nav::Panel();
    // The cast gives null both without an active panel and for a panel that does not report its
    // animations; neither is waited for.
    auto* animations = dynamic_cast<Models::IPanelAnimationsHandler*>(panels != nullptr ? panels->ActivePanelView()
                                                                                         : nullptr);
    if (animations != nullptr && !animations->IsAnimationsFinished()) {
      panelAnimationsFinished_ = animations->AllAnimationsFinished().Subscribe(GetHandle(), [this](bool) {
        panelAnimationsFinished_.Reset();
        // Restarting with true skips this check, so the popup does not wait for the panel's
        // animations a second time.
        RestartOpenFromQueue(true);
      });
      co_return;
    }
  }
  if (std::shared_ptr<PopupParams> next = queue_.Pop()) {
    // The blocker goes up before the popup opens, so touches during its arrival do not reach the
    // panel.
    SetRaycastBlockerActive(true);
    Open(next);
  } else {
    SetRaycastBlockerActive(false);
    allPopupsClosed_.Raise();
  }
}

// The key of the latest start is kept, as StopOpenFromQueue has no other way to find the routine.
void PopupManager::RestartOpenFromQueue(bool skipAnimations) {
  engine::Routine routine = OpenFromQueue(skipAnimations);
  openFromQueueKey_ = CoroutineController::GenerateKey(routine);
  CoroutineController::StartCoroutine(GetHandle(), std::move(routine), openFromQueueKey_, true);
}

void PopupManager::StopOpenFromQueue() {
  // The key is empty until the routine has been started once.
  if (!openFromQueueKey_.empty() && CoroutineController::IsCoroutineRunning(openFromQueueKey_))
    CoroutineController::StopCoroutine(openFromQueueKey_);
}

void PopupManager::SetRaycastBlockerActive(bool active) {
  if (engine::GameObject* blocker = PopupRaycastBlocker.Get()) blocker->SetActive(active);
}

void PopupManager::UpdateBackground(bool show) {
  engine::ui::Image* background = BackgroundImage.Get();
  // A waiting popup that may open now keeps the background as an open one does. If A closes while
  // an allowed B waits, the background is left untouched until B arrives.
  if (ActivePopupView() != nullptr || (!IsQueueStackEmpty() && ShouldOpen(false))) {
    if (background == nullptr || background->GetGameObject().ActiveSelf()) return;
    // The colour is saved only while the background is hidden, and even when show is false, so the
    // later restore has a current value.
    backgroundColor_ = background->GetColor();
    if (show) background->GetGameObject().SetActive(true);
    return;
  }
  if (background != nullptr) background->SetColor(backgroundColor_);
  // The blocker is released even when no background image is set.
  SetRaycastBlockerActive(false);
  if (background != nullptr) background->GetGameObject().SetActive(false);
}

}  // namespace Qelvane::Plugins::QelNavigation
