#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The layout pass over a tree of rectangles. For the width, then the height: every layout group is
/// measured from its children (children first), then size fitters and layout groups apply their sizes
/// (parents first), so a height can follow from a width just set (wrapped text). Inactive objects are
/// skipped.
class LayoutRebuilder {
 public:
  /// Lays out the rectangle and everything below it now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);

 private:
  static void Measure(GameObject& object, Axis axis);
  static void Apply(GameObject& object, Axis axis);
};

}  // namespace engine::ui
