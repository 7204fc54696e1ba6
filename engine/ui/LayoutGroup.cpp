#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> children;
  for (GameObject* child : GetGameObject().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const LayoutElement* element = child->GetComponent<LayoutElement>();
    if (element != nullptr && element->IsActiveAndEnabled() && element->IgnoreLayout()) continue;
    children.push_back(rect);
  }
  return children;
}

LayoutGroup::ChildSizes LayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
  ChildSizes sizes;
  if (childControl_[axis]) {
    sizes.min = LayoutUtility::GetMinSize(child, static_cast<Axis>(axis));
    sizes.preferred = LayoutUtility::GetPreferredSize(child, static_cast<Axis>(axis));
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, static_cast<Axis>(axis));
  } else {
    sizes.min = child.SizeDelta()[axis];
    sizes.preferred = sizes.min;
  }
  if (childForceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

float LayoutGroup::AlignmentAlong(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + PaddingAlong(axis);
  const float available = GetComponent<RectTransform>()->GetRect().Size()[axis];
  return PaddingStart(axis) + (available - required) * AlignmentAlong(axis);
}

// Children are anchored at the group's upper-left corner; x grows rightward, y downward from the top.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  Vector2 anchored = child.AnchoredPosition();
  const Vector2 pivot = child.Pivot();
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
  child.Drive(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f), anchored, sizeDelta);
}

void LayoutGroup::CalculateLayoutInput(Axis axis) {
  const int i = static_cast<int>(axis);
  const float padding = PaddingAlong(i);
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0.0f;
  const bool across = vertical_ != (i == 1);
  const std::vector<RectTransform*> children = RectChildren();
  for (const RectTransform* child : children) {
    const ChildSizes sizes = GetChildSizes(*child, i);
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
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalMin_[i] = totalMin;
  totalPreferred_[i] = std::max(totalMin, totalPreferred);
  totalFlexible_[i] = totalFlexible;
}

void LayoutGroup::SetLayout(Axis axis) {
  const int i = static_cast<int>(axis);
  const float size = GetComponent<RectTransform>()->GetRect().Size()[i];
  const bool across = vertical_ != (i == 1);
  const std::vector<RectTransform*> children = RectChildren();
  if (across) {
    const float inner = size - PaddingAlong(i);
    for (RectTransform* child : children) {
      const ChildSizes sizes = GetChildSizes(*child, i);
      const float required = std::clamp(inner, sizes.min, std::max(sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred));
      const float start = StartOffset(i, required);
      if (childControl_[i]) {
        SetChildAlongAxis(*child, i, start, required);
      } else {
        const float own = child->SizeDelta()[i];
        SetChildAlongAxis(*child, i, start + (required - own) * AlignmentAlong(i), own);
      }
    }
    return;
  }

  float position = PaddingStart(i);
  float flexibleShare = 0.0f;
  const float surplus = size - totalPreferred_[i];
  if (surplus > 0.0f) {
    if (totalFlexible_[i] == 0.0f)
      position = StartOffset(i, totalPreferred_[i] - PaddingAlong(i));
    else
      flexibleShare = surplus / totalFlexible_[i];
  }
  float betweenMinAndPreferred = 0.0f;
  if (totalMin_[i] != totalPreferred_[i])
    betweenMinAndPreferred = std::clamp((size - totalMin_[i]) / (totalPreferred_[i] - totalMin_[i]), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    const ChildSizes sizes = GetChildSizes(*child, i);
    const float childSize =
        sizes.min + (sizes.preferred - sizes.min) * betweenMinAndPreferred + sizes.flexible * flexibleShare;
    if (childControl_[i]) {
      SetChildAlongAxis(*child, i, position, childSize);
    } else {
      const float own = child->SizeDelta()[i];
      SetChildAlongAxis(*child, i, position + (childSize - own) * AlignmentAlong(i), own);
    }
    position += childSize + spacing_;
  }
}

}  // namespace engine::ui
