/*
 * Holds the GLSL sources of the two programs and builds either one. Build compiles both stages,
 * links them and points the texture sampler at unit 0. When a step fails, it puts the driver's log
 * into the failure text, deletes what it made and returns false. Success leaves the new program in
 * use.
 */
#include "engine/render/GlProgram.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec2 uTiling;
out vec3 vNormal;
out vec2 vUv;
void main() {
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uTiling;
}
)";

// The normal is made unit length again because interpolation between vertices shortens it.
// Surfaces facing away from the light get the ambient part alone. In one channel, ambient 0.2,
// light 0.8 and a dot product of 0.5 give the base colour times 0.6; alpha is not lit.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uTint;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uTint;
  float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * lambert), base.a);
}
)";

constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMatrix * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

std::string InfoLog(const GlFunctions& gl, gl::Uint object, bool isProgram) {
  gl::Int length = 0;
  if (isProgram)
    gl.GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    gl.GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing NUL and is 0 when there is no log, so at least one
  // zeroed byte is kept to end the string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram)
    gl.GetProgramInfoLog(object, static_cast<gl::Sizei>(text.size()), nullptr, text.data());
  else
    gl.GetShaderInfoLog(object, static_cast<gl::Sizei>(text.size()), nullptr, text.data());
  return std::string(text.data());
}

// Returns 0 on failure, a name GL never gives a real shader. The log is read before the shader is
// deleted, as it goes with it.
gl::Uint Compile(const GlFunctions& gl, gl::Enum stage, const char* source, std::string& failure) {
  const gl::Uint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  gl::Int compiled = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  failure = stage == GL_VERTEX_SHADER ? "a vertex shader did not compile: " : "a fragment shader did not compile: ";
  failure += InfoLog(gl, shader, false);
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

bool GlProgram::Build(const GlFunctions& gl, GlShader shader, std::string& failure) {
  const bool lit = shader == GlShader::Lit;
  const gl::Uint vertex = Compile(gl, GL_VERTEX_SHADER, lit ? kLitVertex : kSpriteVertex, failure);
  if (vertex == 0) return false;
  const gl::Uint fragment = Compile(gl, GL_FRAGMENT_SHADER, lit ? kLitFragment : kSpriteFragment, failure);
  if (fragment == 0) {
    gl.DeleteShader(vertex);
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vertex);
  gl.AttachShader(id_, fragment);
  gl.LinkProgram(id_);
  // Linked programs keep what they need; the shaders themselves can go.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  gl::Int linked = GL_FALSE;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) {
    // Uniform1i writes to the program in use, so this has to come first.
    gl.UseProgram(id_);
    gl.Uniform1i(Uniform(gl, "uTexture"), 0);
    return true;
  }
  failure = "a program did not link: ";
  // The log belongs to the program, so it is read before Destroy.
  failure += InfoLog(gl, id_, true);
  Destroy(gl);
  return false;
}

void GlProgram::Destroy(const GlFunctions& gl) {
  if (id_ != 0) gl.DeleteProgram(id_);
  // Clearing the name makes a second call do nothing.
  id_ = 0;
}

}  // namespace engine
