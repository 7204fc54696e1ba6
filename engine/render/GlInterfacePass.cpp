/*
 * Turns the interface's draw list into one vertex array and a list of steps, then draws the steps
 * in order. Arrange places the pictures in the atlas and rewrites texture coordinates to match; it
 * has to finish before the first draw call, because emptying the atlas overwrites pictures already
 * placed. While the steps run, triangles paint and masks only change the stencil buffer. Create
 * must have succeeded before Draw, and the bound framebuffer's stencil must start at zero.
 */
#include "engine/render/GlInterfacePass.h"

#include <GL/glcorearb.h>

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/GlRenderTextures.h"

namespace engine {
namespace {

// More masks inside one another than the stencil buffer counts are drawn unclipped beyond this depth.
constexpr int kDeepestMask = 255;

}  // namespace

GlInterfacePass::~GlInterfacePass() {
  // GL ignores the name 0 here, so this also works after a Create that stopped early.
  gl_.DeleteVertexArrays(1, &vertexArray_);
  gl_.DeleteBuffers(1, &vertexBuffer_);
  sprite_.Destroy(gl_);
}

bool GlInterfacePass::Create(std::string& failure) {
  if (!sprite_.Build(gl_, GlShader::Sprite, failure)) return false;
  matrix_ = sprite_.Uniform(gl_, "uMatrix");
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  // The vertex array records whichever buffer is bound at each VertexAttribPointer call, so both
  // are bound before the loop.
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  constexpr auto kStride = static_cast<gl::Sizei>(sizeof(UiVertex));
  const size_t offsets[3] = {offsetof(UiVertex, position), offsetof(UiVertex, uv), offsetof(UiVertex, color)};
  // Positions have two components; GL supplies 0 for the z the shader reads.
  const gl::Int sizes[3] = {2, 2, 4};
  for (gl::Uint attribute = 0; attribute < 3; ++attribute) {
    gl_.EnableVertexAttribArray(attribute);
    gl_.VertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(offsets[attribute]));
  }
  gl_.BindVertexArray(0);
  return true;
}

bool GlInterfacePass::Arrange(const UiDrawList& list) {
  ordered_.clear();
  steps_.clear();
  bool fits = true;
  const std::vector<UiVertex>& vertices = list.Vertices();
  for (const UiDrawCommand& command : list.Commands()) {
    const auto first = static_cast<gl::Int>(ordered_.size());
    const auto count = static_cast<gl::Sizei>(command.count);
    if (command.kind != UiDrawKind::Triangles) {
      ordered_.insert(ordered_.end(), vertices.begin() + command.first, vertices.begin() + command.first + command.count);
      steps_.push_back(Step{command.kind, first, count, 0});
      continue;
    }
    if (command.texture.kind == UiTextureKind::RenderTexture) {
      const GlRenderTextures::Sampled sampled = renderTextures_.Find(command.texture.renderTexture);
      // A step with texture 0 means the atlas, so a render texture without a GL texture has to be
      // skipped.
      if (sampled.texture == 0) continue;
      for (uint32_t i = command.first; i < command.first + command.count; ++i) {
        UiVertex vertex = vertices[i];
        if (sampled.bottomUp) vertex.uv.y = 1.0f - vertex.uv.y;
        ordered_.push_back(vertex);
      }
      steps_.push_back(Step{UiDrawKind::Triangles, first, count, sampled.texture});
      continue;
    }
    glm::vec4 area;
    const GlInterfaceAtlas::Placement placement = atlas_.Place(command.texture, area);
    // The loop goes on after a full atlas, as later pictures may already be placed or still fit.
    if (placement == GlInterfaceAtlas::Placement::Full) fits = false;
    if (placement != GlInterfaceAtlas::Placement::Placed) continue;
    for (uint32_t i = command.first; i < command.first + command.count; ++i) {
      UiVertex vertex = vertices[i];
      // Maps 0 to 1 across the picture onto its area: with area (0.5, 0.25, 0.1, 0.2), the
      // coordinate (1, 0.5) becomes (0.6, 0.35).
      vertex.uv = ui::Vector2(area.x, area.y) + vertex.uv * ui::Vector2(area.z, area.w);
      ordered_.push_back(vertex);
    }
    // Skipped commands add no vertices, so this run starts right where the last step ends: 6
    // vertices after a step of 6 make one step of 12. A mask or a render texture in between forces
    // a new step.
    if (!steps_.empty() && steps_.back().kind == UiDrawKind::Triangles && steps_.back().texture == 0)
      steps_.back().count += count;
    else
      steps_.push_back(Step{UiDrawKind::Triangles, first, count, 0});
  }
  return fits;
}

void GlInterfacePass::Draw(const UiDrawList& list, glm::ivec2 size, ui::Vector2 interfaceSize) {
  atlas_.BeginFrame();
  if (list.Commands().empty()) return;
  if (!Arrange(list)) {
    // Pictures of frames gone by fill the atlas: start it afresh with only this frame's.
    atlas_.Empty();
    if (!Arrange(list) && !overflowLogged_) {
      overflowLogged_ = true;
      Log::Error("The interface shows more text and sprites than its atlas holds; what does not fit is left out.");
    }
  }

  gl_.Viewport(0, 0, size.x, size.y);
  gl_.UseProgram(sprite_.Id());
  const glm::mat4 matrix = glm::ortho(0.0f, interfaceSize.x, 0.0f, interfaceSize.y, -1.0f, 1.0f);
  gl_.UniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(matrix));
  gl::Uint bound = atlas_.Texture();
  gl_.BindTexture(GL_TEXTURE_2D, bound);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<gl::Sizeiptr>(ordered_.size() * sizeof(UiVertex)), ordered_.data(),
                 GL_STREAM_DRAW);

  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The stencil holds how many masks cover each pixel; a pixel is drawn where every open mask covers it.
  gl_.Enable(GL_STENCIL_TEST);
  gl_.StencilFunc(GL_EQUAL, 0, 0xFF);
  gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  int depth = 0;
  int unclipped = 0;
  for (const Step& step : steps_) {
    if (step.kind == UiDrawKind::Triangles) {
      const gl::Uint texture = step.texture != 0 ? step.texture : atlas_.Texture();
      if (texture != bound) gl_.BindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
      gl_.DrawArrays(GL_TRIANGLES, step.first, step.count);
      continue;
    }
    const bool opening = step.kind == UiDrawKind::PushMask;
    // Masks past the limit are counted instead of drawn. They are the innermost, so the next
    // closing steps belong to them and are skipped in turn.
    if (opening && depth >= kDeepestMask) {
      ++unclipped;
      continue;
    }
    if (!opening && unclipped > 0) {
      --unclipped;
      continue;
    }
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The test still asks for the current depth. Opening a mask inside one other raises pixels
    // from 1 to 2 only where the outer mask covers them, and closing lowers them back to 1. Where
    // a mask's own triangles overlap, the second fails the test, so each pixel counts once.
    gl_.StencilOp(GL_KEEP, GL_KEEP, opening ? GL_INCR : GL_DECR);
    gl_.DrawArrays(GL_TRIANGLES, step.first, step.count);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    depth += opening ? 1 : -1;
    gl_.StencilFunc(GL_EQUAL, depth, 0xFF);
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
  gl_.Disable(GL_STENCIL_TEST);
  gl_.BindVertexArray(0);
}

}  // namespace engine
