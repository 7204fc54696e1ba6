/*
 * Sorts an object's components into slots in one pass, using kind bits that also decide which
 * static_cast is valid.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

UiParts FindUiParts(const GameObject& object) {
  UiParts parts;
  for (const auto& owned : ComponentKinds::Candidates(object)) {
    Component* component = owned.get();
    const uint32_t kinds = ComponentKinds::Of(*component);
    if (kinds == 0) continue;
    // Handled before the enabled check, so the rect is found on an inactive object too.
    if ((kinds & ComponentKinds::kRectTransform) != 0) {
      parts.rect = static_cast<RectTransform*>(component);
      continue;
    }
    // A disabled component leaves its slot open: if the first graphic is disabled and the second
    // enabled, the second is taken.
    if (!component->IsActiveAndEnabled()) continue;
    // These tests are not chained with else, so a component with several kind bits can fill
    // several slots.
    if ((kinds & ComponentKinds::kCanvas) != 0 && parts.canvas == nullptr)
      parts.canvas = static_cast<Canvas*>(component);
    if ((kinds & ComponentKinds::kCanvasGroup) != 0) parts.hasGroups = true;
    if ((kinds & ComponentKinds::kMask) != 0 && parts.mask == nullptr) parts.mask = static_cast<Mask*>(component);
    if ((kinds & ComponentKinds::kGraphic) != 0 && parts.graphic == nullptr) {
      parts.graphic = static_cast<Graphic*>(component);
      parts.graphicKinds = kinds;
    }
  }
  return parts;
}

}  // namespace engine::ui
