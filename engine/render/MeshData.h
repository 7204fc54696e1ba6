#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

/// One corner of a mesh triangle.
struct MeshVertex {
  Vector3 position{0.0f};  ///< metres, in the object's own space
  Vector3 normal{0.0f};    ///< unit length, pointing out of the surface
  glm::vec2 uv{0.0f};      ///< texture coordinates, 0 to 1
};

/// Triangles of a mesh: corners and three indices per triangle. Seen from outside (against its normals), each
/// triangle's corners run clockwise, as faces do in a left-handed world.
struct MeshData {
  /// Every corner, shared by the triangles that meet there.
  std::vector<MeshVertex> vertices;
  /// Three indices into the vertices per triangle.
  std::vector<uint32_t> indices;

  /// The triangles of a built-in mesh, sized as PrimitiveMesh says.
  static MeshData Primitive(PrimitiveMesh mesh);
};

}  // namespace engine
