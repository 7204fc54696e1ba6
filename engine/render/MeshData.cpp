#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // from pole to pole of a sphere

/// One ring of vertices around the y axis.
struct Ring {
  float height;   ///< metres
  float radius;   ///< metres
  float v;        ///< texture coordinate along y
  float normalY;  ///< the normals' y; the rest of each normal points straight out from the axis
};

class Builder {
 public:
  uint32_t Add(Vector3 position, Vector3 normal, glm::vec2 uv) {
    data_.vertices.push_back(MeshVertex{position, glm::normalize(normal), uv});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
  }

  /// Adds the triangle wound so that its corners turn clockwise seen from where its normals point; a
  /// triangle with no area (at a pole) is left out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = data_.vertices[a];
    const MeshVertex& vb = data_.vertices[b];
    const MeshVertex& vc = data_.vertices[c];
    const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-12f) return;
    const bool outward = glm::dot(face, va.normal + vb.normal + vc.normal) > 0.0f;
    data_.indices.insert(data_.indices.end(), {a, outward ? b : c, outward ? c : b});
  }

  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  /// Rings of vertices around the y axis, top first, stitched into a band.
  void Rings(const std::vector<Ring>& rings) {
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (const Ring& ring : rings) {
      const float normalRadius = std::sqrt(std::max(0.0f, 1.0f - ring.normalY * ring.normalY));
      for (int segment = 0; segment <= kSegments; ++segment) {
        const float angle = 2.0f * kPi * static_cast<float>(segment) / kSegments;
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        Add(Vector3(x * ring.radius, ring.height, z * ring.radius),
            Vector3(x * normalRadius, ring.normalY, z * normalRadius),
            glm::vec2(static_cast<float>(segment) / kSegments, ring.v));
      }
    }
    const uint32_t stride = kSegments + 1;
    for (uint32_t ring = 0; ring + 1 < rings.size(); ++ring)
      for (uint32_t segment = 0; segment < kSegments; ++segment) {
        const uint32_t top = first + ring * stride + segment;
        const uint32_t bottom = top + stride;
        Quad(top, top + 1, bottom + 1, bottom);
      }
  }

  /// A flat disc at the height facing up or down.
  void Cap(float height, float radius, float facing) {
    const uint32_t centre = Add(Vector3(0.0f, height, 0.0f), Vector3(0.0f, facing, 0.0f), glm::vec2(0.5f));
    const uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float angle = 2.0f * kPi * static_cast<float>(segment) / kSegments;
      Add(Vector3(std::cos(angle) * radius, height, std::sin(angle) * radius), Vector3(0.0f, facing, 0.0f),
          glm::vec2(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)));
    }
    for (uint32_t segment = 0; segment < kSegments; ++segment) Triangle(centre, first + segment, first + segment + 1);
  }

  /// A flat rectangle at the centre spanning ±half of each side direction.
  void Face(Vector3 centre, Vector3 across, Vector3 up, Vector3 normal) {
    const uint32_t a = Add(centre - across - up, normal, glm::vec2(0.0f, 0.0f));
    const uint32_t b = Add(centre + across - up, normal, glm::vec2(1.0f, 0.0f));
    const uint32_t c = Add(centre + across + up, normal, glm::vec2(1.0f, 1.0f));
    const uint32_t d = Add(centre - across + up, normal, glm::vec2(0.0f, 1.0f));
    Quad(a, b, c, d);
  }

  MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

/// Rings of a sphere of the radius from the top pole down, its upper half raised and its lower half lowered by
/// `stretch`: 0 gives a sphere, anything more a capsule.
void RoundRings(Builder& builder, float radius, float stretch) {
  std::vector<Ring> rings;
  const float totalHeight = 2.0f * (radius + stretch);
  for (int step = 0; step <= kRings; ++step) {
    const float polar = kPi * static_cast<float>(step) / kRings;
    const float height = radius * std::cos(polar) + (step <= kRings / 2 ? stretch : -stretch);
    rings.push_back(Ring{height, radius * std::sin(polar), 0.5f + height / totalHeight, std::cos(polar)});
    // The capsule's straight middle: the equator twice, once raised and once lowered.
    if (step == kRings / 2 && stretch > 0.0f) rings.push_back(Ring{-stretch, radius, 0.5f - stretch / totalHeight, 0.0f});
  }
  builder.Rings(rings);
}

}  // namespace

MeshData MeshData::Primitive(PrimitiveMesh mesh) {
  Builder builder;
  switch (mesh) {
    case PrimitiveMesh::Cube: {
      const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
          const Vector3 normal = axes[axis] * side;
          builder.Face(0.5f * normal, 0.5f * axes[(axis + 1) % 3], 0.5f * axes[(axis + 2) % 3], normal);
        }
      break;
    }
    case PrimitiveMesh::Sphere:
      RoundRings(builder, 0.5f, 0.0f);
      break;
    case PrimitiveMesh::Capsule:
      RoundRings(builder, 0.5f, 0.5f);
      break;
    case PrimitiveMesh::Cylinder:
      builder.Rings({Ring{1.0f, 0.5f, 1.0f, 0.0f}, Ring{-1.0f, 0.5f, 0.0f, 0.0f}});
      builder.Cap(1.0f, 0.5f, 1.0f);
      builder.Cap(-1.0f, 0.5f, -1.0f);
      break;
    case PrimitiveMesh::Plane:
      builder.Face(Vector3(0.0f), Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 1.0f, 0.0f));
      break;
    case PrimitiveMesh::Quad:
      builder.Face(Vector3(0.0f), Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.5f, 0.0f), Vector3(0.0f, 0.0f, -1.0f));
      break;
  }
  return builder.Take();
}

}  // namespace engine
