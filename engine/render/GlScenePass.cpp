/*
 * Renders the scene with two programs, one for meshes and one for textured triangles built on the
 * CPU at each Draw. Create has to succeed before Draw, since it fills the programs, uniform
 * locations and meshes that Draw uses. Draw stores the camera's culling mask for Sees, draws
 * opaque meshes at once and collects the others in seeThrough_ for sorting. The particle, trail
 * and cloth steps then share sprites_ as a scratch list, which DrawSprites uploads into one
 * buffer, so Draw binds that buffer and its vertex array first.
 */
#include "engine/render/GlScenePass.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"
#include "engine/render/Camera.h"
#include "engine/render/ClothRenderer.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;
// A model matrix this close to flat draws nothing: its normals cannot be worked out.
constexpr float kFlatDeterminant = 1e-12f;

const Material& MaterialOf(const Renderer& renderer) {
  static const Material kDefault;
  return renderer.SharedMaterial() != nullptr ? *renderer.SharedMaterial() : kDefault;
}

// Needs the vertex array and the GL_ARRAY_BUFFER bound already, because the call records which
// buffer the attribute reads. With a buffer bound, GL takes the pointer argument as a byte offset,
// hence the cast.
void AttachFloats(const GlFunctions& gl, gl::Uint index, gl::Int size, gl::Sizei stride, size_t offset) {
  gl.EnableVertexAttribArray(index);
  gl.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

GlScenePass::~GlScenePass() {
  // GL ignores the name 0 when deleting, so this also works for meshes that were not uploaded
  // because Create failed.
  for (Mesh& mesh : meshes_) {
    gl_.DeleteVertexArrays(1, &mesh.vertexArray);
    gl_.DeleteBuffers(1, &mesh.vertexBuffer);
    gl_.DeleteBuffers(1, &mesh.indexBuffer);
  }
  gl_.DeleteVertexArrays(1, &spriteArray_);
  gl_.DeleteBuffers(1, &spriteBuffer_);
  lit_.Destroy(gl_);
  sprite_.Destroy(gl_);
}

bool GlScenePass::Create(std::string& failure) {
  if (!lit_.Build(gl_, GlShader::Lit, failure) || !sprite_.Build(gl_, GlShader::Sprite, failure)) return false;
  uniforms_.modelViewProjection = lit_.Uniform(gl_, "uModelViewProjection");
  uniforms_.normalMatrix = lit_.Uniform(gl_, "uNormalMatrix");
  uniforms_.tiling = lit_.Uniform(gl_, "uTiling");
  uniforms_.tint = lit_.Uniform(gl_, "uTint");
  uniforms_.toLight = lit_.Uniform(gl_, "uToLight");
  uniforms_.lightColor = lit_.Uniform(gl_, "uLightColor");
  uniforms_.ambient = lit_.Uniform(gl_, "uAmbient");
  uniforms_.spriteMatrix = sprite_.Uniform(gl_, "uMatrix");

  for (PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                             PrimitiveMesh::Cylinder, PrimitiveMesh::Plane, PrimitiveMesh::Quad})
    meshes_[static_cast<size_t>(mesh)] = Upload(MeshData::Primitive(mesh));

  gl_.GenVertexArrays(1, &spriteArray_);
  gl_.GenBuffers(1, &spriteBuffer_);
  gl_.BindVertexArray(spriteArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  constexpr auto kStride = static_cast<gl::Sizei>(sizeof(SpriteVertex));
  AttachFloats(gl_, 0, 3, kStride, offsetof(SpriteVertex, position));
  AttachFloats(gl_, 1, 2, kStride, offsetof(SpriteVertex, uv));
  AttachFloats(gl_, 2, 4, kStride, offsetof(SpriteVertex, color));
  gl_.BindVertexArray(0);
  return true;
}

GlScenePass::Mesh GlScenePass::Upload(const MeshData& data) {
  Mesh mesh;
  gl_.GenVertexArrays(1, &mesh.vertexArray);
  gl_.GenBuffers(1, &mesh.vertexBuffer);
  gl_.GenBuffers(1, &mesh.indexBuffer);
  gl_.BindVertexArray(mesh.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<gl::Sizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this has to happen while it is bound;
  // DrawMesh then binds only the vertex array.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<gl::Sizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<gl::Sizei>(sizeof(MeshVertex));
  AttachFloats(gl_, 0, 3, kStride, offsetof(MeshVertex, position));
  AttachFloats(gl_, 1, 3, kStride, offsetof(MeshVertex, normal));
  AttachFloats(gl_, 2, 2, kStride, offsetof(MeshVertex, uv));
  gl_.BindVertexArray(0);
  mesh.indexCount = static_cast<gl::Sizei>(data.indices.size());
  return mesh;
}

bool GlScenePass::Sees(const Component& component) const {
  const int layer = component.GetGameObject().Layer();
  // The range check comes first because shifting a 32-bit mask by a negative count or by 32 or
  // more is undefined. With mask 5 (binary 101), layers 0 and 2 are seen and layer 1 is not.
  return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u) != 0;
}

void GlScenePass::Draw(const Camera& camera, glm::ivec2 size) {
  gl_.Viewport(0, 0, size.x, size.y);
  cullingMask_ = camera.CullingMask();
  const Transform& eye = camera.GetTransform();
  const Vector3 eyePosition = eye.Position();
  const Quaternion eyeRotation = eye.Rotation();
  // The camera looks along +z with y up, as the scene's left-handed space does; scale does not affect it.
  const Matrix4 view = glm::mat4_cast(glm::conjugate(eyeRotation)) * glm::translate(Matrix4(1.0f), -eyePosition);
  // Near stays above 0 and far beyond near, since the projection divides by their distance: 0 for
  // both becomes 0.0001 and 0.0001001.
  const float nearPlane = std::max(camera.NearClipPlane(), 1e-4f);
  const float farPlane = std::max(camera.FarClipPlane(), nearPlane * 1.001f);
  const float fieldOfView = std::clamp(camera.FieldOfView(), 0.01f, 179.0f) * kRadiansPerDegree;
  const Matrix4 projection = glm::perspectiveLH_NO(fieldOfView, camera.Aspect(), nearPlane, farPlane);
  const Matrix4 viewProjection = projection * view;

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthMask(GL_TRUE);
  gl_.Enable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: alpha 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.UseProgram(lit_.Id());
  const Light* light = Light::Main();
  if (light != nullptr) {
    const Vector3 toLight = -light->GetTransform().Forward();
    const Color color = light->GetColor();
    const float intensity = light->Intensity();
    gl_.Uniform3f(uniforms_.toLight, toLight.x, toLight.y, toLight.z);
    gl_.Uniform3f(uniforms_.lightColor, color.r * intensity, color.g * intensity, color.b * intensity);
  } else {
    // Uniforms keep their last values, so without a light the colour must be set to black here, or
    // that of an earlier light would stay.
    gl_.Uniform3f(uniforms_.toLight, 0.0f, 1.0f, 0.0f);
    gl_.Uniform3f(uniforms_.lightColor, 0.0f, 0.0f, 0.0f);
  }
  const Color ambient = RenderSettings::AmbientLight();
  gl_.Uniform3f(uniforms_.ambient, ambient.r, ambient.g, ambient.b);

  seeThrough_.clear();
  for (const Renderer* renderer : Renderer::AllEnabled()) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    if (mesh == nullptr || !Sees(*mesh)) continue;
    const MeshDraw draw{mesh, mesh->GetTransform().LocalToWorldMatrix(), 0.0f};
    if (MaterialOf(*mesh).color.a >= 1.0f) {
      DrawMesh(draw, viewProjection);
    } else {
      seeThrough_.push_back(draw);
      // The model's fourth column is its origin, so depth is how far the origin lies along the
      // camera's view direction, and a mesh is sorted as a whole. An origin 5 units ahead gives 5.
      seeThrough_.back().depth = (view * draw.model[3]).z;
    }
  }
  // See-through surfaces go from far to near over everything opaque, without hiding what lies behind them.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
  // Stays off through the particles, trails and cloths too: opaque meshes in front hide them, but
  // they hide nothing themselves.
  gl_.DepthMask(GL_FALSE);
  for (const MeshDraw& draw : seeThrough_) DrawMesh(draw, viewProjection);

  // The front face is whatever the last mesh left set, so with culling on the flat quads that
  // follow could vanish.
  gl_.Disable(GL_CULL_FACE);
  gl_.UseProgram(sprite_.Id());
  gl_.UniformMatrix4fv(uniforms_.spriteMatrix, 1, GL_FALSE, glm::value_ptr(viewProjection));
  gl_.BindVertexArray(spriteArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  DrawParticles(eyeRotation * Vector3(1, 0, 0), eyeRotation * Vector3(0, 1, 0));
  DrawTrails(eyePosition);
  DrawCloths(eyePosition);
  gl_.BindVertexArray(0);
  // A depth clear obeys this mask, so leaving it off would keep the depth buffer from being
  // cleared for the next camera.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_DEPTH_TEST);
}

void GlScenePass::DrawMesh(const MeshDraw& draw, const Matrix4& viewProjection) {
  const glm::mat3 linear(draw.model);
  const float determinant = glm::determinant(linear);
  if (std::fabs(determinant) < kFlatDeterminant) return;
  const Material& material = MaterialOf(*draw.renderer);
  // Normals need the inverse transpose to stay at right angles to an unevenly scaled surface: a
  // scale of (2, 1, 1) multiplies their x by 0.5.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const Matrix4 modelViewProjection = viewProjection * draw.model;
  gl_.UniformMatrix4fv(uniforms_.modelViewProjection, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
  gl_.UniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  gl_.Uniform2f(uniforms_.tiling, material.textureTiling.x, material.textureTiling.y);
  gl_.Uniform4f(uniforms_.tint, material.color.r, material.color.g, material.color.b, material.color.a);
  gl_.BindTexture(GL_TEXTURE_2D,
                  material.textureName.empty() ? textures_.White() : textures_.Named(material.textureName));
  // A mirrored model turns its faces' winding round.
  gl_.FrontFace(determinant < 0.0f ? GL_CCW : GL_CW);
  const Mesh& mesh = meshes_[static_cast<size_t>(draw.renderer->Mesh())];
  gl_.BindVertexArray(mesh.vertexArray);
  gl_.DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  gl_.BindVertexArray(0);
}

// Draws the collected triangles in one call with one texture, so callers refill sprites_ for each
// texture. BufferData replaces the whole storage, so an earlier draw keeps the data it was issued
// with.
void GlScenePass::DrawSprites(gl::Uint texture) {
  if (sprites_.empty()) return;
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<gl::Sizeiptr>(sprites_.size() * sizeof(SpriteVertex)), sprites_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<gl::Sizei>(sprites_.size()));
}

void GlScenePass::DrawParticles(const Vector3& right, const Vector3& up) {
  sprites_.clear();
  for (const ParticleSystem* system : ParticleSystem::AllEnabled()) {
    if (!Sees(*system)) continue;
    const float half = 0.5f * system->StartSize();
    const Color color = system->StartColor();
    // The offsets follow the camera's own right and up, so the quads lie parallel to the picture
    // plane; a size of 0.2 reaches 0.1 each way from the particle.
    const Vector3 across = right * half;
    const Vector3 along = up * half;
    for (int i = 0; i < system->ParticleCount(); ++i) {
      const Vector3 p = system->GetParticle(i).position;
      const SpriteVertex corners[4] = {{p - across - along, {0, 1}, color},
                                       {p + across - along, {1, 1}, color},
                                       {p + across + along, {1, 0}, color},
                                       {p - across + along, {0, 0}, color}};
      for (int corner : {0, 1, 2, 0, 2, 3}) sprites_.push_back(corners[corner]);
    }
  }
  DrawSprites(textures_.ParticleDisc());
}

void GlScenePass::DrawTrails(const Vector3& cameraPosition) {
  for (const Renderer* renderer : Renderer::AllEnabled()) {
    const auto* trail = dynamic_cast<const TrailRenderer*>(renderer);
    // Fewer than 2 points make no segment, and newness below would divide by count - 1 = 0.
    if (trail == nullptr || trail->PositionCount() < 2 || !Sees(*trail)) continue;
    const Material& material = MaterialOf(*trail);
    const size_t count = trail->PositionCount();
    sprites_.clear();
    SpriteVertex previous[2]{};
    for (size_t i = 0; i < count; ++i) {
      const Vector3 point = trail->GetPosition(i);
      // The direction at a point runs from the one before to the one after, with the point itself
      // standing in at the ends. Neighbouring segments share the resulting edge, so the ribbon
      // bends without gaps.
      const Vector3 before = trail->GetPosition(i == 0 ? 0 : i - 1);
      const Vector3 after = trail->GetPosition(i + 1 == count ? i : i + 1);
      // Newest (the last point) is opaque at the start width; oldest is clear at the end width.
      const float newness = static_cast<float>(i) / static_cast<float>(count - 1);
      // With 5 points, a start width of 1 and an end width of 0, the middle point (i = 2) has
      // newness 0.5 and width 0.5.
      const float width = trail->EndWidth() + (trail->StartWidth() - trail->EndWidth()) * newness;
      Vector3 side = glm::cross(after - before, cameraPosition - point);
      const float length = glm::length(side);
      // The cross product is near zero when the trail runs straight at the camera or its points
      // coincide; the edge then shrinks to the point instead of dividing by zero.
      side = length > 1e-6f ? side * (0.5f * width / length) : Vector3(0.0f);
      Color color = material.color;
      color.a *= newness;
      const SpriteVertex edge[2] = {{point - side, {newness, 1}, color}, {point + side, {newness, 0}, color}};
      // The first point only fills the previous edge; each later one adds two triangles, so 5
      // points give 4 segments and 24 vertices.
      if (i > 0)
        for (const SpriteVertex& corner : {previous[0], previous[1], edge[1], previous[0], edge[1], edge[0]})
          sprites_.push_back(corner);
      previous[0] = edge[0];
      previous[1] = edge[1];
    }
    DrawSprites(material.textureName.empty() ? textures_.White() : textures_.Named(material.textureName));
  }
}

void GlScenePass::DrawCloths(const Vector3& cameraPosition) {
  for (const Renderer* renderer : Renderer::AllEnabled()) {
    const auto* strings = dynamic_cast<const ClothRenderer*>(renderer);
    const Cloth* cloth = strings != nullptr ? strings->GetCloth() : nullptr;
    if (cloth == nullptr || !Sees(*strings)) continue;
    cloth->MarkDrawn();
    const Color color = MaterialOf(*strings).color;
    const float halfWidth = 0.5f * strings->StringWidth();
    sprites_.clear();
    // Adds a string as a flat quad turned to the camera at its midpoint. One with no length, or
    // running straight at the camera, has no side direction and is left out.
    const auto addString = [&](const Vector3& a, const Vector3& b) {
      Vector3 side = glm::cross(b - a, cameraPosition - 0.5f * (a + b));
      const float length = glm::length(side);
      if (length < 1e-6f) return;
      side *= halfWidth / length;
      const SpriteVertex corners[4] = {
          {a - side, {0, 1}, color}, {b - side, {1, 1}, color}, {b + side, {1, 0}, color}, {a + side, {0, 0}, color}};
      for (int corner : {0, 1, 2, 0, 2, 3}) sprites_.push_back(corners[corner]);
    };
    for (int row = 0; row < cloth->Rows(); ++row)
      for (int column = 0; column < cloth->Columns(); ++column) {
        const Vector3 node = cloth->NodePosition(column, row);
        // Each node links only to the next column and the next row, so no string is added twice: 3
        // columns and 2 rows give 4 + 3 = 7 strings, or 42 vertices.
        if (column + 1 < cloth->Columns()) addString(node, cloth->NodePosition(column + 1, row));
        if (row + 1 < cloth->Rows()) addString(node, cloth->NodePosition(column, row + 1));
      }
    DrawSprites(textures_.White());
  }
}

}  // namespace engine
