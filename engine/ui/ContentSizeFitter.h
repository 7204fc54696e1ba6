#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Sizes its own rectangle to what its content asks (a text's measured size, a layout group's total),
/// along each axis it is told to, at every layout pass (see LayoutRebuilder).
class ContentSizeFitter final : public Component {
 public:
  /// What an axis is sized to.
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  /// What each axis is sized to; unconstrained by default.
  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode) {
    fit_[0] = mode;
    RectTransform::LayoutInputChanged(GetGameObject());
  }
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode) {
    fit_[1] = mode;
    RectTransform::LayoutInputChanged(GetGameObject());
  }
  /// The mode of one axis.
  FitMode Fit(Axis axis) const { return fit_[static_cast<int>(axis)]; }

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
