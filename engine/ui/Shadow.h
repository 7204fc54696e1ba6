#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// A drop shadow of the graphic on the same object: the renderer draws the graphic again in the effect
/// colour, offset by the effect distance, behind it. Only data here.
class Shadow : public Component {
 public:
  /// Black at half alpha by default.
  Color EffectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  /// Offset in canvas units, y up; (1, -1) by default.
  Vector2 EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
  /// Whether the effect's alpha is multiplied by the graphic's; true by default.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool use) { useGraphicAlpha_ = use; }

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

/// An outline of the graphic: drawn like a shadow at the four diagonal offsets of the effect distance.
class Outline final : public Shadow {};

}  // namespace engine::ui
