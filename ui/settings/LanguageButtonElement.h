#pragma once

#include "ui/buttons/SelfDisablerButtonElement.h"

namespace Game::Scripts::Views::Elements {

/// The settings button that opens the language chooser.
class LanguageButtonElement : public SelfDisablerButtonElement {
 public:
  /// Self-disables and opens the "LanguagePopup" at once, in front of any waiting popup.
  void OnClick() override;
};

}  // namespace Game::Scripts::Views::Elements
