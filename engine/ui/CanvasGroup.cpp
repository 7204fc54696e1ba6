/*
 * Resolves inherited group settings by walking from an object up through its ancestors: alphas
 * multiply along the way, while interactability ends at the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
  for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
    std::vector<CanvasGroup*> groups;
    at->GetComponents<CanvasGroup>(groups);
    bool stop = false;
    for (CanvasGroup* group : groups) {
      if (!group->IsActiveAndEnabled()) continue;
      if (!visit(*group)) return;
      stop = stop || group->IgnoreParentGroups();
    }
    // Tested after the inner loop, so a group that ignores its parents still counts, as do the
    // others on its object.
    if (stop) return;
  }
}

}  // namespace

// std::clamp would let NaN through, so NaN becomes 0 first.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::InheritedAlpha(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroupAbove(object, [&alpha](const CanvasGroup& group) {
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allows = true;
  ForEachGroupAbove(object, [&allows](const CanvasGroup& group) {
    allows = group.Interactable();
    // False ends the walk, so no later group can overwrite a refusal.
    return allows;
  });
  return allows;
}

}  // namespace engine::ui
