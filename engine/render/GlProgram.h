#pragma once

#include <string>

#include "engine/render/GlFunctions.h"

namespace engine {

/// The programs the GL device draws with.
enum class GlShader {
  /// Meshes: a tint times a texture, lit by one directional light and the ambient light. Attributes: 0 position,
  /// 1 normal, 2 texture coordinate. Uniforms: uModelViewProjection, uNormalMatrix (world), uTiling, uTint, uTexture,
  /// uToLight (world, unit), uLightColor, uAmbient.
  Lit,
  /// Unlit triangles: a per-vertex colour times a texture, for particles, trails and the interface.
  /// Attributes: 0 position, 1 texture coordinate, 2 colour. Uniforms: uMatrix, uTexture.
  Sprite,
};

/// A compiled and linked GLSL program. Engine-internal.
class GlProgram {
 public:
  /// Compiles and links the program; false, with the compiler's words in `failure`, when it does not build.
  bool Build(const GlFunctions& gl, GlShader shader, std::string& failure);
  /// Deletes the program; the table must be the one it was built with.
  void Destroy(const GlFunctions& gl);

  /// The GL name of the program; 0 before Build.
  gl::Uint Id() const { return id_; }
  /// Where a uniform lives in the program, -1 when it has none of that name.
  gl::Int Uniform(const GlFunctions& gl, const char* name) const { return gl.GetUniformLocation(id_, name); }

 private:
  gl::Uint id_ = 0;
};

}  // namespace engine
