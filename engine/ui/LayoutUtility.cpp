#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentKinds.h"

namespace engine::ui {
namespace {

/// One value's winner: the highest priority with a say, the largest value among equals.
struct Pick {
  float value = 0.0f;
  int priority = std::numeric_limits<int>::min();

  void Offer(float candidate, int candidatePriority) {
    if (candidate < 0.0f) return;
    if (candidatePriority > priority) {
      value = candidate;
      priority = candidatePriority;
    } else if (candidatePriority == priority) {
      value = std::max(value, candidate);
    }
  }
};

}  // namespace

LayoutSizes LayoutUtility::Combine(std::span<const ILayoutElement* const> providers, Axis axis) {
  Pick min;
  Pick preferred;
  Pick flexible;
  for (const ILayoutElement* element : providers) {
    const int priority = element->LayoutPriority();
    min.Offer(element->MinSize(axis), priority);
    preferred.Offer(element->PreferredSize(axis), priority);
    flexible.Offer(element->FlexibleSize(axis), priority);
  }
  return LayoutSizes{min.value, std::max(min.value, preferred.value), flexible.value};
}

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect, Axis axis) {
  std::vector<const ILayoutElement*> providers;
  for (const auto& component : rect.GetGameObject().Components()) {
    const ILayoutElement* element = ComponentKinds::AsLayoutProvider(*component);
    if (element != nullptr && component->IsActiveAndEnabled()) providers.push_back(element);
  }
  return Combine(providers, axis);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).min; }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  return GetLayoutSizes(rect, axis).preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return GetLayoutSizes(rect, axis).flexible;
}

}  // namespace engine::ui
