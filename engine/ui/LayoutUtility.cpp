/*
 * Answers what size an object asks for by scanning its components for active ILayoutElement
 * providers. The highest priority with a non-negative answer wins, separately for each value.
 * Nothing is cached here, so a query walks the components again, and a preferred size takes two
 * walks because the minimum is its lower bound.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

template <class Read>
float LayoutProperty(const RectTransform& rect, Read read) {
  float value = 0.0f;
  int priority = std::numeric_limits<int>::min();
  for (const auto& component : rect.GetGameObject().Components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (element == nullptr || !component->IsActiveAndEnabled()) continue;
    const float candidate = read(*element);
    // Skipped before its priority counts: a provider of priority 1 answering -1 leaves the 40 of
    // one with priority 0 in force.
    if (candidate < 0.0f) continue;
    const int candidatePriority = element->LayoutPriority();
    if (candidatePriority > priority) {
      value = candidate;
      priority = candidatePriority;
    } else if (candidatePriority == priority) {
      value = std::max(value, candidate);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
  return LayoutProperty(rect, [axis](const ILayoutElement& element) { return element.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  return std::max(GetMinSize(rect, axis),
                  LayoutProperty(rect, [axis](const ILayoutElement& element) { return element.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return LayoutProperty(rect, [axis](const ILayoutElement& element) { return element.FlexibleSize(axis); });
}

}  // namespace engine::ui
