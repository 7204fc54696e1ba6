#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// Something on an object that has a say in the object's size under a layout group or size fitter
/// (a text, an image, a layout group, a layout element). A negative value means no say.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Size the object needs at least along the axis, in canvas units.
  virtual float MinSize(Axis axis) const = 0;
  /// Size the object would like along the axis, in canvas units.
  virtual float PreferredSize(Axis axis) const = 0;
  /// Share of the extra space the object takes along the axis, relative to its siblings.
  virtual float FlexibleSize(Axis axis) const = 0;
  /// Higher priorities override lower ones; a layout element is 1, everything else 0.
  virtual int LayoutPriority() const { return 0; }
};

/// The sizes an object asks of its layout: for each value, the highest-priority enabled provider that
/// has a say wins, the largest value among providers of equal priority.
class LayoutUtility {
 public:
  /// 0 when nothing has a say.
  static float GetMinSize(const RectTransform& rect, Axis axis);
  /// At least the minimum; 0 when nothing has a say.
  static float GetPreferredSize(const RectTransform& rect, Axis axis);
  /// 0 when nothing has a say.
  static float GetFlexibleSize(const RectTransform& rect, Axis axis);
};

}  // namespace engine::ui
