/*
 * Turns the stock button non-interactable on a click and does nothing when no button is set.
 */
#include "ui/buttons/SelfDisablerButtonElement.h"

#include "engine/ui/Button.h"

namespace Game::Scripts::Views::Elements {

void SelfDisablerButtonElement::OnClick() {
  if (engine::ui::Button* button = Button.Get()) button->SetInteractable(false);
}

}  // namespace Game::Scripts::Views::Elements
