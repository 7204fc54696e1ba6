/*
 * Switches the toggle's background first and then raises the shared event, so listeners find it
 * already updated.
 */
#include "economy/UpgradeToggleElement.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts::Views::Elements {

void UpgradeToggleElement::ToggleClicked(bool isPressed) {
  if (engine::GameObject* background = ActiveBackGround.Get()) background->SetActive(isPressed);
  clicked_.Raise(this);
}

}  // namespace Game::Scripts::Views::Elements
