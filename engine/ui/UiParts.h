#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class Mask;
class RectTransform;

/// The interface parts of one object, found in a single pass over its components. The hit test and the
/// drawing both read an object through this, so what is hit is what is drawn.
struct UiParts {
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  Graphic* graphic = nullptr;
  /// The component kinds of the graphic (image, text...), as ComponentKinds reports them.
  uint32_t graphicKinds = 0;
  RectTransform* rect = nullptr;
  bool hasGroups = false;
};

/// The first enabled canvas, mask and graphic of the object, whether it has enabled canvas groups, and its
/// rect transform; valid until the object's components change.
UiParts FindUiParts(const GameObject& object);

}  // namespace engine::ui
