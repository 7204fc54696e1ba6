/*
 * Starts the down animation only from the idle state and only while the dropdown is still, so a
 * repeated press cannot restart it.
 */
#include "ui/buttons/DropdownButtonAnimationBehaviour.h"

#include "ui/settings/DropdownMenuElement.h"

namespace Game::Scripts::Behaviours {

void DropdownButtonAnimationBehaviour::OnDown(const engine::ui::PointerEventData& eventData) {
  (void)eventData;
  const Views::Elements::DropdownMenuElement* dropdown = Dropdown.Get();
  if (dropdown != nullptr && dropdown->Animating()) return;
  if (State() == ButtonAnimationState::Idle) DownAnimation();
}

}  // namespace Game::Scripts::Behaviours
