#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

namespace Game::Scripts::Views::Elements {

/// Images with a mask image each, shown or hidden together.
class MaskableElement : public engine::Component {
 public:
  /// One image and the image that masks it.
  struct ImageMask {
    engine::Ref<engine::ui::Image> Image;
    engine::Ref<engine::ui::Image> MaskImage;
  };

  /// Each image with its mask (authored).
  std::vector<ImageMask> ImageMasks;

  /// Shows (true) or hides (false) every mask image.
  void Enable(bool value);
};

}  // namespace Game::Scripts::Views::Elements
