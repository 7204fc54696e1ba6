#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

/// What holds for everything below a point of the walk.
struct Context {
  bool inCanvas = false;
  int sortingOrder = 0;
  int canvasIndex = 0;
  bool clipped = false;
  bool blocked = false;
};

struct Walk {
  Vector2 point;
  std::vector<RaycastResult>& results;
  int canvasCount = 0;
  int graphicCount = 0;
};

/// The interface parts of one object, found in a single pass over its components.
struct Parts {
  Canvas* canvas = nullptr;
  Mask* mask = nullptr;
  Graphic* graphic = nullptr;
  RectTransform* rect = nullptr;
  std::vector<CanvasGroup*> groups;
};

Parts FindParts(const GameObject& object) {
  Parts parts;
  for (const auto& owned : object.Components()) {
    Component* component = owned.get();
    const std::type_info& type = typeid(*component);
    if (type == typeid(Transform)) continue;
    if (type == typeid(RectTransform)) {
      parts.rect = static_cast<RectTransform*>(component);
      continue;
    }
    if (!component->IsActiveAndEnabled()) continue;
    if (type == typeid(Canvas)) {
      if (parts.canvas == nullptr) parts.canvas = static_cast<Canvas*>(component);
    } else if (type == typeid(CanvasGroup)) {
      parts.groups.push_back(static_cast<CanvasGroup*>(component));
    } else if (type == typeid(Mask)) {
      if (parts.mask == nullptr) parts.mask = static_cast<Mask*>(component);
    } else if (parts.graphic == nullptr) {
      parts.graphic = dynamic_cast<Graphic*>(component);
    }
  }
  return parts;
}

void Visit(GameObject& object, Context context, const Matrix4& parentToWorld, Walk& walk) {
  if (!object.ActiveInHierarchy()) return;
  const Matrix4 toWorld = parentToWorld * object.GetTransform().LocalMatrix();
  const Parts parts = FindParts(object);

  if (parts.canvas != nullptr && (!context.inCanvas || parts.canvas->OverrideSorting())) {
    // A canvas that sorts on its own starts afresh: masks and groups above it no longer apply.
    context = Context{true, parts.canvas->SortingOrder(), walk.canvasCount++, false, false};
  }
  if (context.inCanvas) {
    for (const CanvasGroup* group : parts.groups) {
      if (group->IgnoreParentGroups())
        context.blocked = !group->BlocksRaycasts();
      else
        context.blocked = context.blocked || !group->BlocksRaycasts();
    }
    bool inside = false;
    if (parts.rect != nullptr && (parts.graphic != nullptr || parts.mask != nullptr)) {
      const Vector2 local(glm::inverse(toWorld) * glm::vec4(walk.point, 0.0f, 1.0f));
      inside = parts.rect->GetRect().Contains(local);
    }
    if (parts.mask != nullptr && parts.graphic != nullptr && !inside) context.clipped = true;
    if (parts.graphic != nullptr) {
      if (parts.graphic->RaycastTarget() && inside && !context.clipped && !context.blocked)
        walk.results.push_back(
            RaycastResult{&object, parts.graphic, context.sortingOrder, context.canvasIndex, walk.graphicCount});
      ++walk.graphicCount;
    }
  }
  for (GameObject* child : object.Children()) Visit(*child, context, toWorld, walk);
}

auto Key(const RaycastResult& result) { return std::make_tuple(result.sortingOrder, result.canvasIndex, result.depth); }

}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  Walk walk{screenPoint, results};
  for (GameObject* root : engine->GetScene().RootObjects()) Visit(*root, Context{}, Matrix4(1.0f), walk);
  std::sort(results.begin(), results.end(),
            [](const RaycastResult& a, const RaycastResult& b) { return Key(a) > Key(b); });
}

GameObject* GraphicRaycaster::Raycast(Vector2 screenPoint) {
  std::vector<RaycastResult> results;
  RaycastAll(screenPoint, results);
  return results.empty() ? nullptr : results.front().gameObject;
}

}  // namespace engine::ui
