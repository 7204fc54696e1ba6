/*
 * Opens, closes and swaps the full-screen panels. A change gives the leaving panel its transition,
 * holds waiting popups back, and passes the opening of the next panel to CloseAndDo as a callback.
 * Opening hands the panel the shared fade image along with its request.
 */
#include "framework/navigation/PanelManager.h"

#include "engine/ui/Image.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PanelParams.h"
#include "framework/navigation/models/PanelView.h"

namespace Qelvane::Plugins::QelNavigation {

using Models::ContentBase;
using Models::NavigationType;
using Models::PanelParams;
using Models::PanelTransitionType;
using Models::PanelView;

PanelView* PanelManager::ActivePanelView() const {
  ContentBase* view = ActiveView();
  if (view == nullptr) return nullptr;
  // A different handle means another view, so the cast is made again; a failed cast is kept as
  // null too and not retried for the same view.
  if (view->GetHandle() != castView_) {
    castView_ = view->GetHandle();
    castPanel_ = dynamic_cast<PanelView*>(view);
  }
  return castPanel_;
}

ContentBase* PanelManager::Open(const std::string& contentType, NavigationType navigationType,
                                PanelTransitionType transitionType) {
  return Open(std::make_shared<PanelParams>(contentType, navigationType, transitionType));
}

ContentBase* PanelManager::Open(const std::shared_ptr<PanelParams>& params, PanelTransitionType transitionType) {
  // The caller's own request object is changed, so the new transition stays on it after the call.
  if (params) params->TransitionType = transitionType;
  return Open(params);
}

ContentBase* PanelManager::Open(const std::shared_ptr<PanelParams>& params) {
  if (params) {
    // Only the combination of an active panel and transition None is refused, since without a
    // transition nothing would bring the new panel in over the old one.
    if (const PanelView* active = ActivePanelView(); active && params->TransitionType == PanelTransitionType::None) {
      log_.Error(active->ContentType + " is ALREADY opened. Close it or use ChangePanel");
      return nullptr;
    }
    log_.Debug("Opening Panel: " + params->ContentType);
    // Set before OpenPanel receives the request, so that the panel finds the image in it.
    params->TransitionImage = FadeInOutBackgroundImage;
  }
  ContentBase* view = Initialize(params);
  if (view == nullptr) return nullptr;
  if (PanelView* panel = ActivePanelView()) panel->OpenPanel(params);
  return view;
}

void PanelManager::ChangePanel(const std::shared_ptr<PanelParams>& params) {
  if (!params) {
    log_.Error("Content Params could NOT be found!");
    return;
  }
  if (PanelView* active = ActivePanelView()) {
    // Returning here leaves the popup hold untouched; otherwise asking for the panel already shown
    // would hold popups back with no change under way.
    if (active->ContentType == params->ContentType) return;
    // The leaving panel takes the transition of the incoming request, so both halves of the change
    // use the same kind.
    active->NextTransitionType = params->TransitionType;
  }
  log_.Debug("Changing Panel To: " + params->ContentType);
  // Popups are held before the close begins, so none can come up between the two panels.
  if (PopupManager* popups = Nav::Popup()) popups->ShouldOpenPopup = false;
  // The callback holds its own share of the request, which keeps it alive after the caller has let
  // go of it.
  CloseAndDo([this, params] { Open(params); });
}

void PanelManager::ChangePanel(const std::shared_ptr<PanelParams>& params, PanelTransitionType transitionType) {
  if (params) params->TransitionType = transitionType;
  ChangePanel(params);
}

void PanelManager::ChangePanel(const std::string& contentType, NavigationType navigationType,
                               PanelTransitionType transitionType) {
  ChangePanel(std::make_shared<PanelParams>(contentType, navigationType, transitionType));
}

PanelView* PanelManager::GetPanelView(const std::string& contentType) {
  ContentDefinitions& definitions = Definitions();
  auto found = definitions.find(contentType);
  auto* panel = found != definitions.end() ? dynamic_cast<PanelView*>(found->second.Get()) : nullptr;
  if (panel == nullptr) log_.Error("Content Definition could NOT be found!");
  return panel;
}

void PanelManager::Close() {
  ContentManagerBase::Close();
  if (PanelView* panel = ActivePanelView()) {
    log_.Debug("Closing Panel: " + panel->ContentType);
    panel->ClosePanel();
  }
}

void PanelManager::ContentClosed(bool isSuccess) {
  const PanelView* panel = ActivePanelView();
  // Copied first, because the base call clears the active panel and the log needs its name.
  const std::string contentType = panel != nullptr ? panel->ContentType : std::string();
  ContentManagerBase::ContentClosed(isSuccess);
  log_.Debug("Panel Closed: " + contentType);
}

}  // namespace Qelvane::Plugins::QelNavigation
