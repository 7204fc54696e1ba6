#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlProgram.h"

namespace engine {

class Camera;
class Component;
class GlTextureCache;
class MeshRenderer;
struct MeshData;

/// Draws the 3D scene of one GL device through a camera: every enabled mesh renderer lit by the main light
/// and the ambient light (opaque ones first, then the see-through ones from far to near), then particles,
/// trails and cloth strings facing the camera. Engine-internal; the device's context must be current.
class GlScenePass {
 public:
  /// Uses the device's table and textures, which must outlive it.
  GlScenePass(const GlFunctions& gl, GlTextureCache& textures) : gl_(gl), textures_(textures) {}
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  /// Builds the programs and the built-in meshes; false, with the reason in `failure`, when they do not build.
  bool Create(std::string& failure);
  /// Draws the scene through the camera into the bound framebuffer, already cleared, of the size in pixels.
  void Draw(const Camera& camera, glm::ivec2 size);

 private:
  struct Mesh {
    gl::Uint vertexArray = 0;
    gl::Uint vertexBuffer = 0;
    gl::Uint indexBuffer = 0;
    gl::Sizei indexCount = 0;
  };
  /// A corner of a particle or trail triangle, in world space.
  struct SpriteVertex {
    Vector3 position;
    glm::vec2 uv;
    Color color;
  };
  struct MeshDraw {
    const MeshRenderer* renderer;
    Matrix4 model;
    float depth;
  };

  /// Whether the component's layer is one the camera being drawn through draws.
  bool Sees(const Component& component) const;
  Mesh Upload(const MeshData& data);
  void DrawMesh(const MeshDraw& draw, const Matrix4& viewProjection);
  void DrawParticles(const Vector3& right, const Vector3& up);
  void DrawTrails(const Vector3& cameraPosition);
  /// Every cloth renderer's strings, facing the camera.
  void DrawCloths(const Vector3& cameraPosition);
  void DrawSprites(gl::Uint texture);

  const GlFunctions& gl_;
  GlTextureCache& textures_;
  GlProgram lit_;
  GlProgram sprite_;
  std::array<Mesh, 6> meshes_{};
  gl::Uint spriteArray_ = 0;
  gl::Uint spriteBuffer_ = 0;
  struct {
    gl::Int modelViewProjection = -1;
    gl::Int normalMatrix = -1;
    gl::Int tiling = -1;
    gl::Int tint = -1;
    gl::Int toLight = -1;
    gl::Int lightColor = -1;
    gl::Int ambient = -1;
    gl::Int spriteMatrix = -1;
  } uniforms_;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  std::vector<MeshDraw> seeThrough_;
  std::vector<SpriteVertex> sprites_;
};

}  // namespace engine
