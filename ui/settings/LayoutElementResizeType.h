#pragma once

#include <optional>

#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// How a toggle's image follows the size of the picture it switches to.
enum class LayoutElementResizeType : int { DoNothing = 0, SetToNativeSize = 1, KeepGreaterWidth = 2, KeepGreaterHeight = 3 };

/// Resizes the image after its picture changed from one of previousSize to one of currentSize (pixels):
/// always to the native size, only when the new picture is wider or taller, or not at all.
void ResizeToPicture(engine::ui::Image& image, LayoutElementResizeType type, engine::ui::Vector2 previousSize,
                     engine::ui::Vector2 currentSize);
/// Shows the picture on the image and resizes the image as type says (a missing picture shows none).
void ShowTogglePicture(engine::ui::Image& image, const std::optional<engine::ui::Sprite>& picture,
                       LayoutElementResizeType type);

}  // namespace Game::Scripts::Views::Elements
