#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

namespace Game::Scripts::Views::Elements {

/// Makes its stock button non-interactable when clicked (the click action authored on the object calls
/// OnClick); whoever owns the button makes it interactable again.
class SelfDisablerButtonElement : public engine::Component {
 public:
  /// The stock button; authored.
  engine::Ref<engine::ui::Button> Button;

  /// Makes the stock button non-interactable; subclasses call it first, then do their own work.
  virtual void OnClick();
};

}  // namespace Game::Scripts::Views::Elements
