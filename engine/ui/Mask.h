#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Clips everything below its object to its rectangle: hit tests outside it pass through to what lies
/// underneath. It needs a graphic on its object, as the renderer draws the clip with it.
class Mask final : public Component {
 public:
  /// Whether the mask's own graphic is drawn; true by default. Hidden, it still takes hits.
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }
  /// Whether it clips now: active, enabled and with an enabled graphic on its object.
  bool MaskEnabled() const;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
