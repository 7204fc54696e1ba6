/*
 * Swaps the picture on a toggle's image and decides from the old and new picture sizes whether the
 * image takes its native size.
 */
#include "ui/settings/LayoutElementResizeType.h"

#include "engine/ui/Image.h"

namespace Game::Scripts::Views::Elements {

void ResizeToPicture(engine::ui::Image& image, LayoutElementResizeType type, engine::ui::Vector2 previousSize,
                     engine::ui::Vector2 currentSize) {
  switch (type) {
    case LayoutElementResizeType::DoNothing: return;
    case LayoutElementResizeType::SetToNativeSize: break;
    case LayoutElementResizeType::KeepGreaterWidth:
      // An equal width counts as not greater. Going from 100 to 80 wide changes nothing, while 100
      // to 120 sets the whole native size, height included.
      if (currentSize.x <= previousSize.x) return;
      break;
    case LayoutElementResizeType::KeepGreaterHeight:
      if (currentSize.y <= previousSize.y) return;
      break;
  }
  image.SetNativeSize();
}

void ShowTogglePicture(engine::ui::Image& image, const std::optional<engine::ui::Sprite>& picture,
                       LayoutElementResizeType type) {
  // Read before SetSprite replaces the old picture.
  const engine::ui::Vector2 previous = image.GetSprite() ? image.GetSprite()->size : engine::ui::Vector2{0.0f, 0.0f};
  image.SetSprite(picture);
  const engine::ui::Vector2 current = picture ? picture->size : engine::ui::Vector2{0.0f, 0.0f};
  ResizeToPicture(image, type, previous, current);
}

}  // namespace Game::Scripts::Views::Elements
