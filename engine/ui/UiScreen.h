#pragma once

#include "engine/ui/Rect.h"

namespace engine::ui {

/// The screen size the interface lays its screen canvases out on, in pixels. Kept here so the toolkit
/// works without a renderer; the window (or the renderer's screen) writes it when the size changes.
class UiScreen {
 public:
  /// Width and height in pixels; 1080 × 1920 (a portrait phone) until set.
  static Vector2 Size() { return size_; }
  static float Width() { return size_.x; }
  static float Height() { return size_.y; }
  /// Sets the size in pixels; a size below 1 pixel is refused with an error and the old size kept.
  static void SetSize(float width, float height);

 private:
  static inline Vector2 size_{1080.0f, 1920.0f};
};

}  // namespace engine::ui
