#pragma once

#include <optional>

#include "engine/base/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "framework/widgets/SwappableProperties.h"

namespace engine::ui {
class Image;
class LayoutElement;
class Text;
}  // namespace engine::ui

namespace Qelvane::QelTabControl {

/// The sprite an image shows (none clears it).
class ImageSpriteProperties : public SwappableProperties<engine::ui::Image, std::optional<engine::ui::Sprite>> {
 protected:
  void Write(engine::ui::Image& target, const std::optional<engine::ui::Sprite>& value) const override;
};

/// The colour of an image.
class ImageColorProperties : public SwappableProperties<engine::ui::Image, engine::Color> {
 protected:
  void Write(engine::ui::Image& target, const engine::Color& value) const override;
};

/// The colour of a text.
class TextColorProperties : public SwappableProperties<engine::ui::Text, engine::Color> {
 protected:
  void Write(engine::ui::Text& target, const engine::Color& value) const override;
};

/// The size of a text in pixels, written as its font size and as the largest size best fit may choose.
class TextSizeProperties : public SwappableProperties<engine::ui::Text, int> {
 protected:
  void Write(engine::ui::Text& target, const int& value) const override;
};

/// The size of a layout element in canvas units, written as its minimum width and height.
class LayoutSizeProperties : public SwappableProperties<engine::ui::LayoutElement, engine::ui::Vector2> {
 protected:
  void Write(engine::ui::LayoutElement& target, const engine::ui::Vector2& value) const override;
};

/// Sprites of several images.
using ImageSpriteListProperties = SwappableListProperties<ImageSpriteProperties>;
/// Colours of several images.
using ImageColorListProperties = SwappableListProperties<ImageColorProperties>;
/// Colours of several texts.
using TextColorListProperties = SwappableListProperties<TextColorProperties>;
/// Sizes of several texts.
using TextSizeListProperties = SwappableListProperties<TextSizeProperties>;

}  // namespace Qelvane::QelTabControl
