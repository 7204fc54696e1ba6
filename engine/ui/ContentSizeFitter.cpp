/*
 * Resizes one axis of the object's rectangle to the minimum or preferred size LayoutUtility
 * reports for it; an unconstrained axis returns early and keeps its size.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout(Axis axis) {
  const FitMode mode = fit_[static_cast<int>(axis)];
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = RectTransform::Of(GetGameObject());
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine::ui
