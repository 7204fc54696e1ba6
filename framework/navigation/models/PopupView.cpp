/*
 * Runs a popup from opening to its closed report. OpenPopup opens the content first and then
 * animates it; the default scale-in and a custom animation share one completion, which calls
 * OnOpened and then shows the close button. Closing either animates through Close or skips that
 * through ClosePopupNow, and both paths meet in FinishClose. A click on the close button goes to
 * the popup manager, not straight to Close.
 */
#include "framework/navigation/models/PopupView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/CloseButton.h"
#include "framework/navigation/models/PopupParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {
namespace {

using engine::tween::Ease;

constexpr float kShrunkScale = 0.3f;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;

}  // namespace

bool PopupView::OpenPopup(const std::shared_ptr<PopupParams>& params) {
  Open(params);
  SetCloseButtonVisibility(false);
  // A custom animation may finish after the popup is gone; the completion then does nothing.
  auto opened = [self = engine::Ref<PopupView>(this)] {
    if (PopupView* popup = self.Get()) {
      popup->OnOpened();
      popup->SetCloseButtonVisibility(true);
    }
  };
  if (params && params->CustomOpeningAnimation) {
    params->CustomOpeningAnimation(GetGameObject(), opened);
    return true;
  }
  // The start scale must be set before the tween is made: it then grows from 0.3 to 1 in 0.3
  // seconds.
  GetTransform().SetLocalScale(engine::Vector3(kShrunkScale));
  engine::tween::ScaleUniform(GetTransform(), 1.0f, kOpenSeconds)
      .SetEase(Ease::OutBack)
      .SetTarget(*this)
      .OnComplete(opened);
  return true;
}

void PopupView::Open(const std::shared_ptr<PopupParams>& params) { ContentBase::Open(params); }

void PopupView::Close() {
  if (closing_) return;
  closing_ = true;
  SetCloseButtonVisibility(false);
  closeTween_ = engine::tween::ScaleUniform(GetTransform(), kShrunkScale, kCloseSeconds)
                    .SetEase(Ease::InBack)
                    .SetTarget(*this)
                    .OnComplete([this] { FinishClose(); });
}

void PopupView::ClosePopup() { Close(); }

void PopupView::ClosePopupNow() {
  // Ended first, because a scale-out left running would reach its own completion and report closed
  // a second time.
  closeTween_.Kill();
  SetCloseButtonVisibility(false);
  FinishClose();
}

void PopupView::FinishClose() {
  // Cleared before OnClosed, so a popup opened again from that report can be closed again.
  closing_ = false;
  ContentBase::Close();
  OnClosed();
}

void PopupView::CloseButtonClicked() {
  if (!CloseButtonShown(CloseButton)) return;
  if (PopupManager* popups = Nav::Popup()) popups->Close();
}

void PopupView::SetCloseButtonVisibility(bool visible) {
  Models::SetCloseButtonVisibility(CloseButton, CloseButtonElements, visible, this, &PopupView::CloseButtonClicked);
}

void PopupView::CleanCloseCallback() { CloseCallback = nullptr; }

}  // namespace Qelvane::Plugins::QelNavigation::Models
