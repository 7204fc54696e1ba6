#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;

/// One graphic under a screen point; the pointers are valid until the end of the frame.
struct RaycastResult {
  /// The graphic's object.
  GameObject* gameObject = nullptr;
  /// The graphic hit.
  Graphic* graphic = nullptr;
  /// Whether it lies on a world canvas (below every screen canvas).
  bool worldSpace = false;
  /// Its world canvas's distance in front of the camera, metres (nearer lies on top); 0 on screen canvases.
  float distance = 0.0f;
  /// The sorting order of the canvas it sorts in.
  int sortingOrder = 0;
  /// Position among the canvases that sort on their own, in hierarchy order.
  int canvasIndex = 0;
  /// Position among all graphics in hierarchy (drawing) order; later lies on top.
  int depth = 0;
};

/// Finds the graphics under a screen point. A graphic counts when it is active, enabled, a raycast
/// target, under an enabled canvas, its rectangle holds the point, every enabled mask above it (up to the
/// canvas it sorts in) holds the point too, and no canvas group there blocks raycasts. World canvases are hit
/// where the main camera shows them, as they are drawn. The topmost is one on a screen canvas before one on a
/// world canvas (the nearer world canvas first), then the one on the highest sorting order, then the latest
/// canvas, then the latest in hierarchy order.
class GraphicRaycaster {
 public:
  /// Every graphic under the point (pixels, y up), topmost first.
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  /// The topmost graphic's object under the point, or null; valid until the end of the frame.
  static GameObject* Raycast(Vector2 screenPoint);
};

}  // namespace engine::ui
