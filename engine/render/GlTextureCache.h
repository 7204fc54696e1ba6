#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/GlFunctions.h"

namespace engine {

struct RgbaImage;

/// The scene's GL textures of one device, made on first use and kept: plain white, the particle disc and
/// generated pictures by name. Engine-internal; the table's context must be current when it is used.
class GlTextureCache {
 public:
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

 private:
  gl::Uint Upload(const RgbaImage& image, bool repeat);

  const GlFunctions& gl_;
  gl::Uint white_ = 0;
  gl::Uint particleDisc_ = 0;
  std::unordered_map<std::string, gl::Uint> named_;
};

}  // namespace engine
