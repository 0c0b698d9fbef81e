/*
 * Checks generated meshes for size, normals and triangle winding, working directly on their vertex
 * and index lists. Each triangle's cross product gives the side it faces, and that is compared
 * with a direction known to be outward: away from the centre for solids, along the normal or up
 * for flat shapes. Combined meshes get the same check for each part.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace {

using bt::Mesh;
using bt::PrimitiveType;
using bt::Vector3;

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  Vector3 extents;  // expected half sizes
  bool closed;      // every face points away from the centre
  // gtest finds this by argument lookup and prints the name in failures instead of the raw bytes
  // of the struct.
  friend void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
};

class PrimitiveMeshTest : public testing::TestWithParam<PrimitiveCase> {};

// Culling drops faces that wind the wrong way, so a flipped triangle is a hole in the model.
TEST_P(PrimitiveMeshTest, HasUnitSizeUnitNormalsAndFacesWoundOutward) {
  const PrimitiveCase& c = GetParam();
  Mesh m = Mesh::Primitive(c.type);
  ASSERT_GT(m.TriangleCount(), 0);
  bt::Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.extents.x, c.extents.x, 1e-3f);
  EXPECT_NEAR(b.extents.y, c.extents.y, 1e-3f);
  EXPECT_NEAR(b.extents.z, c.extents.z, 1e-3f);
  EXPECT_NEAR(b.center.y, 0.0f, 1e-3f);
  for (const bt::Vertex& v : m.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    Vector3 a = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
            p2 = m.vertices[m.indices[i + 2]].position;
    Vector3 face = Vector3::Cross(p1 - a, p2 - a);
    // A flat shape's centre lies in its own plane, so the offset from it says nothing about the
    // facing side; the vertex normal is used instead.
    Vector3 outward = c.closed ? (a + p1 + p2) / 3.0f - b.center : m.vertices[m.indices[i]].normal;
    // Only the sign matters, so the face vector is not normalized. A triangle without area gives
    // zero and fails as well.
    EXPECT_GT(Vector3::Dot(face, outward), 0.0f) << c.name << " triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveMeshTest,
    testing::Values(PrimitiveCase{PrimitiveType::Box, "box", {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Cone, "cone", {0.5f, 0.5f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Capsule, "capsule", {0.5f, 1.0f, 0.5f}, true},
                    PrimitiveCase{PrimitiveType::Disc, "disc", {0.5f, 0.0f, 0.5f}, false},
                    PrimitiveCase{PrimitiveType::Quad, "quad", {0.5f, 0.5f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshCombineTest, PlacesPartsAndKeepsWindingUnderMirroring) {
  auto box = std::make_shared<const Mesh>(Mesh::Box());
  // The second box has x scaled by -1, which turns clockwise triangles into counter-clockwise
  // ones. Combine has to reverse their index order to keep them facing outward.
  Mesh m = Mesh::Combine({{box, bt::Matrix4x4::TRS({2, 0, 0}, {}, {1, 1, 1})},
                          {box, bt::Matrix4x4::TRS({-2, 0, 0}, {}, {-1, 2, 1})}});
  EXPECT_EQ(m.TriangleCount(), 2 * box->TriangleCount());
  bt::Bounds b = m.ComputeBounds();
  // The boxes sit at -2 and 2 with half width 0.5, hence the limits of 2.5. The y scale of 2
  // doubles the half height from 0.5 to 1.
  EXPECT_NEAR(b.Min().x, -2.5f, 1e-4f);
  EXPECT_NEAR(b.Max().x, 2.5f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
  // Every face of both boxes still points away from its own box's centre.
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    Vector3 a = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
            p2 = m.vertices[m.indices[i + 2]].position;
    Vector3 centre = (a + p1 + p2) / 3.0f;
    // The boxes do not reach x = 0, so the sign of a triangle's centre tells which box it belongs
    // to.
    Vector3 boxCentre{centre.x > 0 ? 2.0f : -2.0f, 0, 0};
    EXPECT_GT(Vector3::Dot(Vector3::Cross(p1 - a, p2 - a), centre - boxCentre), 0.0f) << "triangle " << i / 3;
    EXPECT_GT(Vector3::Dot(m.vertices[m.indices[i]].normal, centre - boxCentre), 0.0f) << "normal " << i / 3;
  }
}

}  // namespace

namespace {

TEST(MeshPlaneTest, IsAUnitSquareOfCellsFacingUp) {
  bt::Mesh m = bt::Mesh::Plane(4);
  // Four cells a side need 5 * 5 = 25 shared corners, and 16 cells of two triangles make 32.
  EXPECT_EQ(m.vertices.size(), 25u);
  EXPECT_EQ(m.TriangleCount(), 32);
  bt::Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.0f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-5f);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    bt::Vector3 a = m.vertices[m.indices[i]].position;
    bt::Vector3 face = bt::Vector3::Cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
    EXPECT_GT(face.y, 0.0f) << "triangle " << i / 3;
  }
}

}  // namespace
