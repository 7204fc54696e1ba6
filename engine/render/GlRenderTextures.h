#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlFunctions.h"

namespace engine {

class RenderTexture;

/// The GL side of every render texture for one device: a texture with a framebuffer and a depth buffer each,
/// made when first seen and freed once the render texture is gone. Engine-internal; the table's context must be
/// current when it is used.
class GlRenderTextures {
 public:
  /// A render texture as the interface samples it.
  struct Sampled {
    gl::Uint texture = 0;
    /// Whether its rows run from the bottom (a camera drew it) rather than from the top (uploaded pixels).
    bool bottomUp = false;
  };

  /// Uses the device's table, which must outlive this.
  explicit GlRenderTextures(const GlFunctions& gl) : gl_(gl) {}
  ~GlRenderTextures();
  GlRenderTextures(const GlRenderTextures&) = delete;
  GlRenderTextures& operator=(const GlRenderTextures&) = delete;

  /// Frees what belonged to textures destroyed since the last call, makes what new ones need and uploads the
  /// pixels written since; once a frame, before anything is drawn.
  void Sync();
  /// Binds the texture's framebuffer for a camera to draw into; false when the driver refused it.
  bool BindTarget(const RenderTexture& texture);
  /// The GL texture of a render texture by id; null texture when Sync has not seen it.
  Sampled Find(uint64_t id) const;

 private:
  struct Entry {
    gl::Uint texture = 0;
    gl::Uint framebuffer = 0;
    gl::Uint depthBuffer = 0;
    glm::ivec2 size{0, 0};
    uint64_t version = 0;
    bool bottomUp = false;
    bool complete = false;
  };

  Entry Make(const RenderTexture& texture);
  void Free(Entry& entry);

  const GlFunctions& gl_;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
