/*
 * Measures a row or column of children, then places them, one axis at a time. CalculateLayoutInput
 * folds the children's sizes into the group's totals and SetLayout divides the rectangle by those
 * totals, so measuring must come first on each axis, with the same children. Both read sizes
 * through GetChildSizes, which keeps the two steps in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/ComponentKinds.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

LayoutSizes LayoutGroup::GetChildSizes(const Child& child, int axis) const {
  LayoutSizes sizes = child.asked;
  // An uncontrolled child's own size is both its minimum and its preferred size, so its cell never
  // shrinks below it; force expand can still widen the cell.
  if (!childControl_[axis]) {
    sizes.min = child.rect->SizeDelta()[axis];
    sizes.preferred = sizes.min;
    sizes.flexible = 0.0f;
  }
  if (childForceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

float LayoutGroup::AlignmentAlong(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::StartOffset(int axis, float available, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
  // With 100 available, 60 required and a fraction of 0.5, the block starts 20 past the leading
  // padding.
  return PaddingStart(axis) + (available - required) * AlignmentAlong(axis);
}

// Children are anchored at the group's upper-left corner; x grows rightward, y downward from the top.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  // Anchored y points up: a top edge 10 down, height 20 and pivot 0.5 give -20.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
  child.Drive(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), anchored, sizeDelta);
}

bool LayoutGroup::CalculateLayoutInput(Axis axis, std::span<const Child> children) {
  const int i = static_cast<int>(axis);
  const float padding = PaddingAlong(i);
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0.0f;
  // True for a row's heights and a column's widths, where the largest child counts instead of the
  // sum.
  const bool across = vertical_ != (i == 1);
  for (const Child& child : children) {
    const LayoutSizes sizes = GetChildSizes(child, i);
    if (across) {
      totalMin = std::max(sizes.min + padding, totalMin);
      totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
      totalFlexible = std::max(sizes.flexible, totalFlexible);
    } else {
      totalMin += sizes.min + spacing_;
      totalPreferred += sizes.preferred + spacing_;
      totalFlexible += sizes.flexible;
    }
  }
  if (!across && !children.empty()) {
    // The loop added a gap per child, one more than lies between them.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  const float totals[3] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
  const float before[3] = {totalMin_[i], totalPreferred_[i], totalFlexible_[i]};
  totalMin_[i] = totals[0];
  totalPreferred_[i] = totals[1];
  totalFlexible_[i] = totals[2];
  return std::memcmp(totals, before, sizeof(totals)) != 0;
}

void LayoutGroup::SetLayout(Axis axis, std::span<const Child> children) {
  const int i = static_cast<int>(axis);
  const float size = ComponentKinds::Find<RectTransform>(GetGameObject())->GetRect().Size()[i];
  const bool across = vertical_ != (i == 1);
  if (across) {
    const float inner = size - PaddingAlong(i);
    for (const Child& child : children) {
      const LayoutSizes sizes = GetChildSizes(child, i);
      // Never below the minimum, as std::clamp needs its bounds in order.
      const float most = std::max(sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
      const float required = std::clamp(inner, sizes.min, most);
      const float start = StartOffset(i, size, required);
      if (childControl_[i]) {
        SetChildAlongAxis(*child.rect, i, start, required);
      } else {
        const float own = child.rect->SizeDelta()[i];
        SetChildAlongAxis(*child.rect, i, start + (required - own) * AlignmentAlong(i), own);
      }
    }
    return;
  }

  float position = PaddingStart(i);
  float flexibleShare = 0.0f;
  const float surplus = size - totalPreferred_[i];
  if (surplus > 0.0f) {
    if (totalFlexible_[i] == 0.0f)
      position = StartOffset(i, size, totalPreferred_[i] - PaddingAlong(i));
    else
      flexibleShare = surplus / totalFlexible_[i];
  }
  float betweenMinAndPreferred = 0.0f;
  // Equal totals would divide by zero. Otherwise totals of 40 and 100 in a size of 70 give 0.5,
  // and each child gets halfway from minimum to preferred; below 40 they stay at their minimum and
  // overflow.
  if (totalMin_[i] != totalPreferred_[i])
    betweenMinAndPreferred = std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.0f, 1.0f);
  for (const Child& child : children) {
    const LayoutSizes sizes = GetChildSizes(child, i);
    const float childSize =
        sizes.min + (sizes.preferred - sizes.min) * betweenMinAndPreferred + sizes.flexible * flexibleShare;
    if (childControl_[i]) {
      SetChildAlongAxis(*child.rect, i, position, childSize);
    } else {
      const float own = child.rect->SizeDelta()[i];
      SetChildAlongAxis(*child.rect, i, position + (childSize - own) * AlignmentAlong(i), own);
    }
    // Advances by the cell, not the child's own size, so the following cells stay in place.
    position += childSize + spacing_;
  }
}

}  // namespace engine::ui
