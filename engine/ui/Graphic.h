#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine::ui {

class Canvas;
class RectTransform;

/// Base of everything drawn on a canvas (images, texts): a colour and whether pointer hit tests land on
/// it. A graphic is drawn and hit only under an enabled canvas, and only while active and enabled; its
/// area is its RectTransform's rectangle.
class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Whether pointer hit tests land on it (and stop there, handlers or not); true by default.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  /// The object's RectTransform, added when missing.
  RectTransform& GetRectTransform() const;
  /// The nearest enabled canvas at or above the object; null outside any canvas.
  Canvas* GetCanvas() const;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
