#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

/// The built-in meshes, each a unit size around its object's origin.
enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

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
