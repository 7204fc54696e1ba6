#pragma once

#include <string>

#include "engine/ui/Rect.h"

namespace engine::ui {

/// A named picture an image shows; the renderer finds its texture by name.
struct Sprite {
  std::string name;
  /// Size in pixels; an image's native size.
  Vector2 size{0.0f, 0.0f};

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine::ui
