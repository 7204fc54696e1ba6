#pragma once

#include <cstdint>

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
  /// taken as settled. Returns whether the tree is left settled (see Inputs).
  static bool UpdateLayout(RectTransform& root);

  /// What a settled tree's layout follows beyond its own hierarchy: the counts of layout changes and of changes of
  /// watched Transforms, and the screen size. While the hierarchy and these stay the same, a tree that an update
  /// left settled is still settled, and a next update would change nothing.
  struct Inputs {
    uint64_t changes = 0;
    uint64_t moves = 0;
    Vector2 screen{0.0f, 0.0f};
    /// Whether a layout was under way when they were taken; such inputs are the same as no others.
    bool underWay = true;

    bool Same(const Inputs& other) const;
  };
  static Inputs CurrentInputs();

 private:
  static bool Run(RectTransform& root, bool onlyWhereChanged);
};

}  // namespace engine::ui
