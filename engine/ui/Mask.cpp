/*
 * Judges on each call whether a mask clips, from the current state of its object's components.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Mask::MaskEnabled() const {
  if (!IsActiveAndEnabled()) return false;
  const Graphic* graphic = GetComponent<Graphic>();
  return graphic != nullptr && graphic->Enabled();
}

}  // namespace engine::ui
