/*
 * Checks a new screen size before storing it, so a refused call leaves both sides unchanged.
 */
#include "engine/ui/UiScreen.h"

#include <string>

#include "engine/base/Log.h"

namespace engine::ui {

void UiScreen::SetSize(float width, float height) {
  // Negated so that NaN, for which >= is false, is refused too; 0.5 x 800 is refused, 1 x 1
  // passes.
  if (!(width >= 1.0f) || !(height >= 1.0f)) {
    std::string message = "The interface screen cannot be ";
    message += std::to_string(width);
    message += " x ";
    message += std::to_string(height);
    message += " pixels; it stays at the previous size.";
    Log::Error(message);
    return;
  }
  size_ = {width, height};
}

}  // namespace engine::ui
