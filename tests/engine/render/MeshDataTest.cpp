/*
 * Builds each primitive mesh and checks its geometry without drawing anything. One parameterised
 * test measures the bounds and normals from the vertices, then walks the index list three at a
 * time to check each triangle's winding against the direction it should face.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::MeshData;
using engine::PrimitiveMesh;
using engine::Vector3;

struct PrimitiveCase {
  const char* name;
  PrimitiveMesh mesh;
  Vector3 size;     // extent along x, y and z, metres
  Vector3 facing;   // for flat meshes, where their faces point; zero for solids, whose faces point outward
};

void PrintTo(const PrimitiveCase& primitive, std::ostream* out) { *out << primitive.name; }

class MeshDataTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshDataTest, APrimitiveHasItsSizeAndEveryTriangleTurnsClockwiseSeenFromOutside) {
  const PrimitiveCase& c = GetParam();
  const MeshData data = MeshData::Primitive(c.mesh);
  ASSERT_FALSE(data.indices.empty());
  // The triangle loop reads three indices at a time, so a count that is not a multiple of three
  // would run past the end.
  ASSERT_EQ(data.indices.size() % 3, 0u);

  // Starting beyond any real vertex lets the first one replace both bounds.
  Vector3 low(1e9f);
  Vector3 high(-1e9f);
  for (const engine::MeshVertex& vertex : data.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
    ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  }
  EXPECT_LT(glm::distance(high - low, c.size), 1e-4f) << "size";
  EXPECT_LT(glm::length(high + low), 1e-4f) << "centred on the origin";

  for (size_t i = 0; i < data.indices.size(); i += 3) {
    const engine::MeshVertex& a = data.vertices[data.indices[i]];
    const engine::MeshVertex& b = data.vertices[data.indices[i + 1]];
    const engine::MeshVertex& c2 = data.vertices[data.indices[i + 2]];
    // In a left-handed space, corners turning clockwise seen from outside give a cross product pointing out.
    const Vector3 wound = glm::cross(b.position - a.position, c2.position - a.position);
    // A solid surrounds the origin, so a triangle's centroid points outward. In a flat mesh the
    // centroid lies in the plane itself and tells nothing, hence the given direction.
    const Vector3 outside = c.facing != Vector3(0.0f) ? c.facing : (a.position + b.position + c2.position) / 3.0f;
    // For corners (-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0) the cross product is (0, 0, -1),
    // which agrees with the quad's facing. The strict comparison also rejects triangles without
    // area, whose product is zero.
    ASSERT_GT(glm::dot(wound, outside), 0.0f) << "triangle " << i / 3 << " winds the wrong way";
    ASSERT_GT(glm::dot(a.normal + b.normal + c2.normal, wound), 0.0f) << "its normals point the way it faces";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(PrimitiveCase{"Cube", PrimitiveMesh::Cube, {1, 1, 1}, {}},
                      PrimitiveCase{"Sphere", PrimitiveMesh::Sphere, {1, 1, 1}, {}},
                      PrimitiveCase{"Capsule", PrimitiveMesh::Capsule, {1, 2, 1}, {}},
                      PrimitiveCase{"Cylinder", PrimitiveMesh::Cylinder, {1, 2, 1}, {}},
                      PrimitiveCase{"Plane", PrimitiveMesh::Plane, {10, 0, 10}, {0, 1, 0}},
                      PrimitiveCase{"Quad", PrimitiveMesh::Quad, {1, 1, 0}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
