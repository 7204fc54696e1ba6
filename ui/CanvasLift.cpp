#include "ui/CanvasLift.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Game::Scripts::UI {
namespace {

/// The object's canvas that is not on its way out: a canvas dropped earlier in this frame still sits on
/// the object until the frame ends.
engine::ui::Canvas* StayingCanvas(const engine::GameObject& object) {
  std::vector<engine::ui::Canvas*> canvases;
  object.GetComponents(canvases);
  for (engine::ui::Canvas* canvas : canvases)
    if (!canvas->IsDestroyRequested()) return canvas;
  return nullptr;
}

}  // namespace

void CanvasLift::Lift(engine::GameObject& object, int sortingOrder) {
  engine::ui::Canvas* canvas = canvas_.Get();
  if (canvas != nullptr && &canvas->GetGameObject() != &object) {
    Drop();
    canvas = nullptr;
  }
  if (canvas == nullptr) {
    canvas = StayingCanvas(object);
    addedCanvas_ = canvas == nullptr;
    if (addedCanvas_) {
      canvas = object.AddComponent<engine::ui::Canvas>();
    } else {
      ownSortingBefore_ = canvas->OverrideSorting();
      sortingOrderBefore_ = canvas->SortingOrder();
    }
    canvas_ = canvas;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
}

void CanvasLift::Drop() {
  engine::ui::Canvas* canvas = canvas_.Get();
  canvas_ = {};
  if (canvas == nullptr) return;
  if (addedCanvas_) {
    engine::Object::Destroy(canvas);
    return;
  }
  canvas->SetOverrideSorting(ownSortingBefore_);
  canvas->SetSortingOrder(sortingOrderBefore_);
}

bool CanvasLift::IsLifted() const { return canvas_.Get() != nullptr; }

}  // namespace Game::Scripts::UI
