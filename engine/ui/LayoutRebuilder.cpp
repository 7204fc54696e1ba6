#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutRebuilder::Measure(GameObject& object, Axis axis) {
  if (!object.ActiveInHierarchy()) return;
  for (GameObject* child : object.Children())
    if (child->GetComponent<RectTransform>() != nullptr) Measure(*child, axis);
  std::vector<LayoutGroup*> groups;
  object.GetComponents<LayoutGroup>(groups);
  for (LayoutGroup* group : groups)
    if (group->IsActiveAndEnabled()) group->CalculateLayoutInput(axis);
}

void LayoutRebuilder::Apply(GameObject& object, Axis axis) {
  if (!object.ActiveInHierarchy()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  rect->ApplySelf();
  std::vector<ContentSizeFitter*> fitters;
  object.GetComponents<ContentSizeFitter>(fitters);
  for (ContentSizeFitter* fitter : fitters)
    if (fitter->IsActiveAndEnabled()) fitter->SetLayout(axis);
  std::vector<LayoutGroup*> groups;
  object.GetComponents<LayoutGroup>(groups);
  for (LayoutGroup* group : groups)
    if (group->IsActiveAndEnabled()) group->SetLayout(axis);
  const std::vector<GameObject*> children = object.Children();
  for (GameObject* child : children) Apply(*child, axis);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  GameObject& object = root.GetGameObject();
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    Measure(object, axis);
    Apply(object, axis);
  }
}

}  // namespace engine::ui
