/*
 * Opens and closes an overlay, at once or with a scale tween. Both ways of opening end in OnOpened
 * followed by the close button, and both ways of closing end in FinishClose. A click on the close
 * button goes through the overlay manager, which then works on its active overlay.
 */
#include "framework/navigation/models/OverlayView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/models/CloseButton.h"
#include "framework/navigation/models/OverlayParams.h"

namespace Qelvane::Plugins::QelNavigation::Models {
namespace {

using engine::tween::Ease;

// The opening grows from this scale to 1 and the closing shrinks back to it.
constexpr float kShrunkScale = 0.3f;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;

}  // namespace

void OverlayView::OpenOverlay(const std::shared_ptr<OverlayParams>& params) {
  parameters_ = params;
  Open(params);
  SetCloseButtonVisibility(false);
  // An earlier animated close leaves the scale at 0.3, so an opening without animation would
  // otherwise show a shrunken overlay.
  GetTransform().SetLocalScale(engine::Vector3(1.0f));
  if (!params || !params->AnimationEnabled) {
    OnOpened();
    SetCloseButtonVisibility(true);
    return;
  }
  GetTransform().SetLocalScale(engine::Vector3(kShrunkScale));
  engine::tween::ScaleUniform(GetTransform(), 1.0f, kOpenSeconds)
      .SetEase(Ease::OutBack)
      .SetTarget(*this)
      .OnComplete([this] {
        OnOpened();
        SetCloseButtonVisibility(true);
      });
}

void OverlayView::Open(const std::shared_ptr<OverlayParams>& params) { ContentBase::Open(params); }

void OverlayView::Close() {
  if (closing_) return;
  SetCloseButtonVisibility(false);
  if (!parameters_ || !parameters_->AnimationEnabled) {
    FinishClose();
    return;
  }
  // Blocks a second Close during the 0.2 s of the tween, which would otherwise report closed
  // twice.
  closing_ = true;
  engine::tween::ScaleUniform(GetTransform(), kShrunkScale, kCloseSeconds)
      .SetEase(Ease::InBack)
      .SetTarget(*this)
      .OnComplete([this] { FinishClose(); });
}

void OverlayView::FinishClose() {
  // Cleared before OnClosed, so a listener that opens the overlay again can also close it again.
  closing_ = false;
  ContentBase::Close();
  OnClosed();
}

void OverlayView::CloseOverlay() { Close(); }

void OverlayView::CloseButtonClicked() {
  if (!CloseButtonShown(CloseButton)) return;
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
}

void OverlayView::SetCloseButtonVisibility(bool visible) {
  Models::SetCloseButtonVisibility(CloseButton, CloseButtonElements, visible, this, &OverlayView::CloseButtonClicked);
}

}  // namespace Qelvane::Plugins::QelNavigation::Models
