/*
 * Opens and closes overlays and keeps the covering background in step with them. Opening first
 * makes the view active through Initialize, then updates the background, then starts the overlay.
 * Closing ends in ContentClosed, which clears the active view before it updates the background.
 * That order matters because UpdateBackground decides by whether an overlay is active.
 */
#include "framework/navigation/OverlayManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/navigation/models/OverlayParams.h"
#include "framework/navigation/models/OverlayView.h"

namespace Qelvane::Plugins::QelNavigation {

using Models::ContentBase;
using Models::OverlayParams;
using Models::OverlayView;

void OverlayManager::OnStart() {
  ContentManagerBase::OnStart();
  // The authored colour is kept from the start, because UpdateBackground writes it back whenever
  // no overlay is active, even if none was ever shown.
  if (const engine::ui::Image* background = BackgroundImage.Get()) backgroundColor_ = background->GetColor();
}

OverlayView* OverlayManager::ActiveOverlayView() const { return dynamic_cast<OverlayView*>(ActiveView()); }

ContentBase* OverlayManager::Open(const std::string& contentType) {
  if (const OverlayView* active = ActiveOverlayView()) {
    std::string message = "Can NOT open ";
    message += contentType;
    message += " overlay because ";
    message += active->ContentType;
    message += " is ALREADY active!";
    log_.Error(message);
    return nullptr;
  }
  return Open(std::make_shared<OverlayParams>(contentType, false, true, true));
}

ContentBase* OverlayManager::Open(const std::shared_ptr<OverlayParams>& params) {
  ContentBase* view = Initialize(params);
  if (view == nullptr) return nullptr;
  log_.Debug("Opening Overlay: " + params->ContentType);
  UpdateBackground(params->ShowBackgroundImage);
  if (OverlayView* overlay = ActiveOverlayView()) overlay->OpenOverlay(params);
  return view;
}

void OverlayManager::Close() {
  ContentManagerBase::Close();
  if (OverlayView* overlay = ActiveOverlayView()) {
    log_.Debug("Closing Overlay: " + overlay->ContentType);
    overlay->Close();
  }
}

void OverlayManager::ContentClosed(bool isSuccess) {
  const OverlayView* overlay = ActiveOverlayView();
  // The content type is copied before the base call clears the active view; afterwards it could
  // not be read for the log.
  const std::string contentType = overlay != nullptr ? overlay->ContentType : std::string();
  ContentManagerBase::ContentClosed(isSuccess);
  log_.Debug("Overlay Closed: " + contentType);
  UpdateBackground(true);
}

void OverlayManager::CloseButtonClicked() {
  if (OverlayView* overlay = ActiveOverlayView()) {
    overlay->CloseButtonClicked();
  } else {
    log_.Error("ActiveOverlayView is NULL!");
  }
}

OverlayView* OverlayManager::GetOverlayView(const std::string& contentType) {
  ContentDefinitions& definitions = Definitions();
  auto found = definitions.find(contentType);
  // An entry of another view type fails the cast and is reported just like a missing one.
  auto* overlay = found != definitions.end() ? dynamic_cast<OverlayView*>(found->second.Get()) : nullptr;
  if (overlay == nullptr) log_.Error("Content Definition could NOT be found!");
  return overlay;
}

void OverlayManager::UpdateBackground(bool show) {
  engine::ui::Image* background = BackgroundImage.Get();
  if (background == nullptr) return;
  if (ActiveOverlayView() == nullptr) {
    background->SetColor(backgroundColor_);
    background->GetGameObject().SetActive(false);
    return;
  }
  // An overlay opened over another leaves the visible background alone. Saving the colour again
  // here could store the transparent one as the colour to restore.
  if (background->GetGameObject().ActiveSelf()) return;
  // Saved before the alpha is cleared: an alpha of 0.6 shown with show false becomes 0, and 0.6
  // returns when the overlay closes.
  backgroundColor_ = background->GetColor();
  // A transparent background still covers the screen and takes the touches.
  if (!show) background->SetColor({backgroundColor_.r, backgroundColor_.g, backgroundColor_.b, 0.0f});
  background->GetGameObject().SetActive(true);
}

}  // namespace Qelvane::Plugins::QelNavigation
