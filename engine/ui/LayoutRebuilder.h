#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The layout pass over a tree of rectangles. For the width, then the height: every layout group is
/// measured from its children (children first), then size fitters and layout groups apply their sizes
/// (parents first), so a height can follow from a width just set (wrapped text). Every rectangle is
/// placed on the way. Inactive objects are skipped; they are placed when activated.
class LayoutRebuilder {
 public:
  /// Lays out the rectangle and everything below it now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  /// Lays out only the parts of a root canvas's tree in which a layout now would change something; the result is
  /// always ForceRebuildLayoutImmediate's. Debug builds lay out the whole tree and stop when that changed a part
  /// taken as settled.
  static void UpdateLayout(RectTransform& root);

 private:
  static void Run(RectTransform& root, bool onlyWhereChanged);
};

}  // namespace engine::ui
