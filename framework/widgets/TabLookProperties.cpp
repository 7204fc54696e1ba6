/*
 * Puts one look value, active or passive, onto its image, text or layout element.
 */
#include "framework/widgets/TabLookProperties.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Qelvane::QelTabControl {

void ImageSpriteProperties::Write(engine::ui::Image& target, const std::optional<engine::ui::Sprite>& value) const {
  target.SetSprite(value);
}

void ImageColorProperties::Write(engine::ui::Image& target, const engine::Color& value) const {
  target.SetColor(value);
}

void TextColorProperties::Write(engine::ui::Text& target, const engine::Color& value) const {
  target.SetColor(value);
}

void TextSizeProperties::Write(engine::ui::Text& target, const int& value) const {
  target.SetFontSize(value);
  // Best fit gets the same limit, or it could go on choosing up to the other look's size.
  target.SetResizeTextMaxSize(value);
}

void LayoutSizeProperties::Write(engine::ui::LayoutElement& target, const engine::ui::Vector2& value) const {
  // Only minimums are written, so the layout may still make the tab larger.
  target.SetMinWidth(value.x);
  target.SetMinHeight(value.y);
}

}  // namespace Qelvane::QelTabControl
