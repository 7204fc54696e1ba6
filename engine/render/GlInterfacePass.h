#pragma once

#include <string>
#include <vector>

#include "engine/render/GlFunctions.h"
#include "engine/render/GlInterfaceAtlas.h"
#include "engine/render/GlProgram.h"
#include "engine/render/UiDrawList.h"

namespace engine {

/// Draws the interface of one GL device from its draw list: over the scene, without depth, blended, with
/// masks in the stencil buffer, every picture taken from one atlas so each run of triangles between masks is
/// one draw call; a render texture is drawn from its own texture, a call of its own. Engine-internal; the device's context must be current.
class GlRenderTextures;

class GlInterfacePass {
 public:
  /// Uses the device's table and render textures, which must outlive it.
  GlInterfacePass(const GlFunctions& gl, const GlRenderTextures& renderTextures)
      : gl_(gl), renderTextures_(renderTextures), atlas_(gl) {}
  ~GlInterfacePass();
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;

  /// Builds the program and buffers; false, with the reason in `failure`, when they do not build.
  bool Create(std::string& failure);
  /// Draws the list into the bound framebuffer of the size in pixels, mapping the interface's size onto it.
  void Draw(const UiDrawList& list, glm::ivec2 size, ui::Vector2 interfaceSize);

 private:
  /// One draw call or mask change, over a run of the vertices in drawing order.
  struct Step {
    UiDrawKind kind = UiDrawKind::Triangles;
    gl::Int first = 0;
    gl::Sizei count = 0;
    /// A render texture's GL texture; 0 for the atlas.
    gl::Uint texture = 0;
  };

  /// Lays the list's vertices out in drawing order with atlas coordinates and joins neighbouring triangle runs;
  /// false when the atlas ran out of room (what did not fit is left out).
  bool Arrange(const UiDrawList& list);

  const GlFunctions& gl_;
  const GlRenderTextures& renderTextures_;
  GlInterfaceAtlas atlas_;
  GlProgram sprite_;
  gl::Int matrix_ = -1;
  gl::Uint vertexArray_ = 0;
  gl::Uint vertexBuffer_ = 0;
  std::vector<UiVertex> ordered_;
  std::vector<Step> steps_;
  bool overflowLogged_ = false;
};

}  // namespace engine
