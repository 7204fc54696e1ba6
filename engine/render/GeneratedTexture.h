#pragma once

#include <string_view>

#include "engine/render/RgbaImage.h"

namespace engine {

/// Stand-in pictures made in code, until textures and sprites come from image files: the same name always
/// gives the same picture.
class GeneratedTexture {
 public:
  /// Pixels across and down a named picture.
  static constexpr int kSize = 64;
  /// Pixels across and down the particle disc.
  static constexpr int kParticleSize = 32;

  /// The picture shown for a texture or sprite name: a checkerboard of 8 × 8 squares in a light and a slightly
  /// darker shade of one pastel hue that the name picks, opaque.
  static RgbaImage ForName(std::string_view name);
  /// An interface sprite's picture: flags ("Flag" + country code, or a language code) as stripes, icons as simple
  /// white shapes the image tints; an unknown name gets ForName's checkerboard and is logged once.
  static RgbaImage ForSprite(std::string_view name);
  /// The picture every particle is drawn with: a white disc whose opacity falls off smoothly from its centre.
  static RgbaImage ParticleDisc();
};

}  // namespace engine
