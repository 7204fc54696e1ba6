/*
 * Sets the flag on creation, replacing the field's initial false.
 */
#include "ui/elements/DebugOverlayElement.h"

namespace Game::Scripts::Views::Elements {

void DebugOverlayElement::OnCreate() { notAllowed_ = true; }

}  // namespace Game::Scripts::Views::Elements
