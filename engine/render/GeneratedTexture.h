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

  /// Names of the patterns materials draw with; tile them with the material's texture tiling.
  /// One cell of a net: a white border around a faint middle, so tiled cells meet in white strings.
  static constexpr std::string_view kNetTexture = "Generated/Net";
  /// Two mown stripes side by side along u: white, then a lighter-than-black grey that darkens the tint.
  static constexpr std::string_view kMownStripesTexture = "Generated/MownStripes";
  /// A ball's hide as a sphere's texture coordinates wrap it: white with the twelve dark five-sided patches.
  static constexpr std::string_view kBallPatchesTexture = "Generated/BallPatches";

  /// The picture shown for a texture or sprite name: the pattern of one of the names above, or else a
  /// checkerboard of 8 × 8 squares in a light and a slightly darker shade of one pastel hue that the name
  /// picks, opaque, kSize across.
  static RgbaImage ForName(std::string_view name);
  /// The picture of an interface sprite by the name the content gives it: a country flag ("Flag" and the
  /// two-letter code, or a language code) as simple stripes, "FlagNaN" and other unknown flags in greys, icons
  /// (pips, coin, chest, hand, sparkle, arrow, jersey, card backgrounds) as simple shapes, mostly white so the
  /// image's colour tints them. A name without a picture gets ForName's checkerboard, logged once per name.
  static RgbaImage ForSprite(std::string_view name);
  /// The picture every particle is drawn with: a white disc whose opacity falls off smoothly from its centre.
  static RgbaImage ParticleDisc();
};

}  // namespace engine
