#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Sizes its own rectangle to what its content asks (a text's measured size, a layout group's total),
/// along each axis it is told to, at every layout pass.
class ContentSizeFitter final : public Component {
 public:
  /// What an axis is sized to.
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

  /// Sizes the rectangle along the axis now; the layout pass calls this.
  void SetLayout(Axis axis);

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
