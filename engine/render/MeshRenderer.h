#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

/// The built-in meshes, centred on their object's origin.
enum class PrimitiveMesh {
  Cube,      ///< 1 m along each axis
  Sphere,    ///< 1 m across
  Capsule,   ///< 1 m across, 2 m from end to end along y, like a default capsule collider
  Cylinder,  ///< 1 m across, 2 m tall along y
  Plane,     ///< 10 m × 10 m in x and z, facing up (+y)
  Quad,      ///< 1 m × 1 m in x and y, facing -z (towards a camera looking along +z)
};

/// Draws one built-in mesh with its material at its object's Transform.
class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  /// A renderer of the mesh, drawn with the shared material (null: the default material).
  explicit MeshRenderer(PrimitiveMesh mesh, std::shared_ptr<Material> material = nullptr) : mesh_(mesh) {
    SetSharedMaterial(std::move(material));
  }

  PrimitiveMesh Mesh() const { return mesh_; }
  void SetMesh(PrimitiveMesh mesh) { mesh_ = mesh; }

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
};

}  // namespace engine
