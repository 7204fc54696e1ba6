/*
 * Keeps the fill settings in range and answers layout size queries from the sprite. Changing the
 * sprite reports a layout change because the preferred size is read from it; the fill setters
 * report none, since no size depends on them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The sprite's size is what the image asks of its layout.
void Image::SetSprite(std::optional<Sprite> sprite) {
  sprite_ = std::move(sprite);
  RectTransform::LayoutInputChanged(GetGameObject());
}

void Image::SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }

void Image::SetFillAmount(float amount) {
  // Tested before the clamp, which would let a NaN through.
  if (std::isnan(amount)) {
    Log::Error("An image on '" + GetGameObject().Name() + "' was given a fill amount that is not a number; it is 0.");
    amount = 0.0f;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform& rect = GetRectTransform();
  // With the anchors together, the size delta alone gives the size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(sprite_->size);
}

float Image::PreferredSize(Axis axis) const { return sprite_ ? sprite_->size[static_cast<int>(axis)] : 0.0f; }

float Image::MinSize(Axis) const { return 0.0f; }

float Image::FlexibleSize(Axis) const { return -1.0f; }

}  // namespace engine::ui
