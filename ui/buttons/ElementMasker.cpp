/*
 * Switches the mask objects together, skipping entries without a live object; an empty list
 * changes nothing.
 */
#include "ui/buttons/ElementMasker.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts::Views::Elements {

void ElementMasker::Enable(bool enabled) {
  for (const engine::Ref<engine::GameObject>& image : MaskImages)
    if (engine::GameObject* object = image.Get()) object->SetActive(enabled);
}

}  // namespace Game::Scripts::Views::Elements
