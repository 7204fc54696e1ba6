#pragma once

#include <cstdint>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {
class RenderTexture;
}

namespace engine::ui {

/// A render texture stretched over the object's rectangle and tinted by its colour; draws nothing without one
/// (or once it is gone). Hit tests treat it as any graphic.
class RawImage final : public Graphic {
 public:
  /// The texture shown; null when none is set or it is destroyed since.
  RenderTexture* Texture() const;
  void SetTexture(RenderTexture* texture);
  /// The part of the texture shown, in texture units from its bottom left; the whole of it, (0, 0, 1, 1), by
  /// default.
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uvRect) { uvRect_ = uvRect; }

 private:
  uint64_t texture_ = 0;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
