#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// What a pointer handler is told: where the pointer is and what the press and drag are aimed at. Screen
/// positions are pixels with y up. The event system passes it by reference for the call only.
struct PointerEventData {
  /// Where the pointer is now.
  Vector2 position{0.0f, 0.0f};
  /// Where the press went down.
  Vector2 pressPosition{0.0f, 0.0f};
  /// Movement since the previous pointer event.
  Vector2 delta{0.0f, 0.0f};
  /// The object that took the press (a pointer-down or, without one, a click handler); null after a drag
  /// started elsewhere cancels the press.
  Ref<GameObject> pointerPress;
  /// The object the press hit, handler or not.
  Ref<GameObject> rawPointerPress;
  /// The object drag events go to: the nearest drag handler up from the press.
  Ref<GameObject> pointerDrag;
  /// The object the pointer is over (the hit, as enter and exit saw it).
  Ref<GameObject> pointerEnter;
  /// The topmost graphic's object under the pointer now; null over nothing.
  Ref<GameObject> pointerCurrentRaycast;
  /// Whether a drag has begun.
  bool dragging = false;
  /// Whether a release over the pressed object still counts as a click.
  bool eligibleForClick = false;
};

}  // namespace engine::ui
