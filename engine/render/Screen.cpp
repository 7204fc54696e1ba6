/*
 * Changes the shared screen size both sides together or not at all, so Aspect() never divides by
 * zero.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
               " is refused: both sides need at least one pixel.");
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace engine
