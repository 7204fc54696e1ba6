#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlFunctions.h"

namespace engine {

struct RgbaImage;

/// The GL textures of one device, made on first use: plain white, the particle disc, generated pictures by
/// name and lines of interface text. Engine-internal; the table's context must be current when it is used.
class GlTextureCache {
 public:
  /// Frames a text line may go unused before its texture is let go.
  static constexpr int64_t kUnusedTextFrames = 120;

  /// Starts with the table of the device's context, which must outlive this.
  explicit GlTextureCache(const GlFunctions& gl) : gl_(gl) {}
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  /// One white pixel: what untextured surfaces are drawn with.
  gl::Uint White();
  /// The soft disc particles are drawn with.
  gl::Uint ParticleDisc();
  /// The generated picture of a texture or sprite name, repeating beyond its edges.
  gl::Uint Named(const std::string& name);
  /// A line of text drawn in white with the font at the pixel size; 0 when it cannot be drawn.
  gl::Uint TextLine(std::string_view font, int size, std::string_view text);
  /// Ends a frame: lines of text not used for kUnusedTextFrames frames are let go.
  void EndFrame();

 private:
  struct TextEntry {
    gl::Uint texture = 0;
    int64_t lastUsed = 0;
  };

  gl::Uint Upload(const RgbaImage& image, bool repeat);

  const GlFunctions& gl_;
  gl::Uint white_ = 0;
  gl::Uint particleDisc_ = 0;
  std::unordered_map<std::string, gl::Uint> named_;
  std::unordered_map<std::string, TextEntry> textLines_;
  std::string key_;
  int64_t frame_ = 0;
};

}  // namespace engine
