/*
 * Runs the base button's click handling first, then asks the popup manager, if there is one, to
 * open the language popup.
 */
#include "ui/settings/LanguageButtonElement.h"

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"

namespace Game::Scripts::Views::Elements {

namespace nav = Qelvane::Plugins::QelNavigation;

void LanguageButtonElement::OnClick() {
  SelfDisablerButtonElement::OnClick();
  if (nav::PopupManager* popups = nav::Nav::Popup()) popups->Open("LanguagePopup", nav::Models::NavigationType::Stack);
}

}  // namespace Game::Scripts::Views::Elements
