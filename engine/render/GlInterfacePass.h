#pragma once

#include <string>

#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Rect.h"

namespace engine {

class GlTextureCache;
class UiDrawList;

/// Draws the interface of one GL device from its draw list: over the scene, without depth, blended, with
/// masks in the stencil buffer. Engine-internal; the device's context must be current.
class GlInterfacePass {
 public:
  /// Uses the device's table and textures, which must outlive it.
  GlInterfacePass(const GlFunctions& gl, GlTextureCache& textures) : gl_(gl), textures_(textures) {}
  ~GlInterfacePass();
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;

  /// Builds the program and buffers; false, with the reason in `failure`, when they do not build.
  bool Create(std::string& failure);
  /// Draws the list into the bound framebuffer of the size in pixels, mapping the interface's size onto it.
  void Draw(const UiDrawList& list, glm::ivec2 size, ui::Vector2 interfaceSize);

 private:
  const GlFunctions& gl_;
  GlTextureCache& textures_;
  GlProgram sprite_;
  gl::Int matrix_ = -1;
  gl::Uint vertexArray_ = 0;
  gl::Uint vertexBuffer_ = 0;
};

}  // namespace engine
