#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Cloth;

/// Draws the Cloth on its object as strings: one camera-facing strip along each edge of the cloth's grid, in its
/// material's colour, where the cloth's nodes are now. Without a Cloth on its object it draws nothing.
class ClothRenderer final : public Renderer {
 public:
  ClothRenderer() = default;
  /// A renderer drawing strings of the width in metres, in the shared material (null: the default material).
  explicit ClothRenderer(float stringWidth, std::shared_ptr<Material> material = nullptr)
      : stringWidth_(stringWidth) {
    SetSharedMaterial(std::move(material));
  }

  /// Metres across each string.
  float StringWidth() const { return stringWidth_; }
  void SetStringWidth(float metres) { stringWidth_ = metres; }
  /// The cloth it draws: the one on its object, or null.
  const Cloth* GetCloth() const;

 private:
  float stringWidth_ = 0.1f;
};

}  // namespace engine
