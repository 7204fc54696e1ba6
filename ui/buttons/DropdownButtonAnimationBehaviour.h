#pragma once

#include "engine/core/Ref.h"
#include "ui/buttons/ButtonClickAnimationBehaviour.h"

namespace Game::Scripts::Views::Elements {
class DropdownMenuElement;
}

namespace Game::Scripts::Behaviours {

/// The press animation of the settings dropdown's button: a press while the row slides does not sink.
class DropdownButtonAnimationBehaviour : public ButtonClickAnimationBehaviour {
 public:
  /// The dropdown the button opens; without one the press always sinks.
  engine::Ref<Views::Elements::DropdownMenuElement> Dropdown;

 protected:
  void OnDown(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace Game::Scripts::Behaviours
