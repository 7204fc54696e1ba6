/*
 * Finds what a graphic needs from its object tree: its own rectangle, and the nearest enabled
 * canvas, climbing past disabled ones to those further up.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const {
  for (GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
    Canvas* canvas = object->GetComponent<Canvas>();
    if (canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

}  // namespace engine::ui
