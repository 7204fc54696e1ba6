#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {

/// What holds for everything below a point of the walk.
struct Context {
  bool inCanvas = false;
  bool worldSpace = false;
  float distance = 0.0f;
  int sortingOrder = 0;
  int canvasIndex = 0;
  bool clipped = false;
  bool blocked = false;
};

struct Walk {
  std::vector<RaycastResult>& results;
  Vector2 screenPoint;
  int canvasCount = 0;
  int graphicCount = 0;
};


/// The point, given in the parent's space, in the object's own space: its local move, turn and scale
/// undone. Carrying the point down the tree costs far less than a matrix inverse per graphic.
Vector3 ToLocal(const Transform& transform, const Vector3& inParent) {
  Vector3 local = inParent - transform.LocalPosition();
  const Quaternion& rotation = transform.LocalRotation();
  if (rotation != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) local = glm::conjugate(rotation) * local;
  const Vector3& scale = transform.LocalScale();
  if (scale != Vector3(1.0f)) {
    // An object flattened on the screen's plane covers no area; nothing below it can be hit.
    if (scale.x == 0.0f || scale.y == 0.0f) return Vector3(NAN);
    local.x /= scale.x;
    local.y /= scale.y;
    if (scale.z != 0.0f) local.z /= scale.z;
  }
  return local;
}

void Visit(GameObject& object, Context context, const Vector3& pointInParent, Walk& walk) {
  if (!object.ActiveInHierarchy()) return;
  Vector3 point = ToLocal(object.GetTransform(), pointInParent);
  const UiParts parts = FindUiParts(object);

  if (parts.canvas != nullptr && !context.inCanvas && parts.canvas->IsWorldSpaceRoot()) {
    // A world canvas is hit where it is drawn: the screen point taken back through the camera's view of it.
    Matrix4 toInterface;
    if (!parts.canvas->WorldToInterface(toInterface, context.distance)) return;
    point = Vector3(glm::inverse(toInterface) * glm::vec4(walk.screenPoint, 0.0f, 1.0f));
    context.worldSpace = true;
  }
  if (parts.canvas != nullptr && (!context.inCanvas || parts.canvas->OverrideSorting())) {
    // A canvas that sorts on its own starts afresh: masks and groups above it no longer apply.
    context = Context{true, context.worldSpace, context.distance, parts.canvas->SortingOrder(), walk.canvasCount++,
                      false, false};
  }
  if (context.inCanvas) {
    if (parts.hasGroups) {
      for (const auto& owned : object.Components()) {
        if ((ComponentKinds::Of(*owned) & ComponentKinds::kCanvasGroup) == 0 || !owned->IsActiveAndEnabled()) continue;
        const auto* group = static_cast<const CanvasGroup*>(owned.get());
        if (group->IgnoreParentGroups())
          context.blocked = !group->BlocksRaycasts();
        else
          context.blocked = context.blocked || !group->BlocksRaycasts();
      }
    }
    const bool inside = parts.rect != nullptr && parts.rect->GetRect().Contains(Vector2(point));
    if (parts.mask != nullptr && parts.graphic != nullptr && !inside) context.clipped = true;
    if (parts.graphic != nullptr) {
      if (parts.graphic->RaycastTarget() && inside && !context.clipped && !context.blocked)
        walk.results.push_back(RaycastResult{&object, parts.graphic, context.worldSpace, context.distance,
                                             context.sortingOrder, context.canvasIndex, walk.graphicCount});
      ++walk.graphicCount;
    }
  }
  for (GameObject* child : object.Children()) Visit(*child, context, point, walk);
}

auto Key(const RaycastResult& result) {
  return std::make_tuple(!result.worldSpace, -result.distance, result.sortingOrder, result.canvasIndex, result.depth);
}

}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  Walk walk{results, screenPoint};
  const Vector3 point(screenPoint, 0.0f);
  for (GameObject* root : engine->GetScene().RootObjects()) Visit(*root, Context{}, point, walk);
  std::sort(results.begin(), results.end(),
            [](const RaycastResult& a, const RaycastResult& b) { return Key(a) > Key(b); });
}

GameObject* GraphicRaycaster::Raycast(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return results.empty() ? nullptr : results.front().gameObject;
}

}  // namespace engine::ui
