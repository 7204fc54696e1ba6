/*
 * Switches the mask images' game objects on or off together, passing over entries whose MaskImage
 * reference is empty.
 */
#include "ui/elements/MaskableElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {

void MaskableElement::Enable(bool value) {
  for (const ImageMask& mask : ImageMasks)
    if (engine::ui::Image* shown = mask.MaskImage.Get()) shown->GetGameObject().SetActive(value);
}

}  // namespace Game::Scripts::Views::Elements
