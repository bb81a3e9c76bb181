/*
 * Checks the triangle lists behind the named shapes: that the indexed form matches the plain one,
 * that triangles are wound to face the right way, that closed shapes fill the unit box, and that
 * an unknown name falls back to the cube. In the plain form three corners in a row make a
 * triangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/draw/ShapeLibrary.h"

using eng::Vec3;
using frontend::ShapeLibrary;

namespace {

// The indexed form of each shape is its triangles, corner for corner and
// bit for bit, with each distinct point once.
TEST(ShapeLibraryTest, IndexedShapesAreTheSameTrianglesWithSharedCorners) {
  for (const std::string shape : {"cube", "sphere", "cylinder", "capsule", "plane", "quad", "unknown"}) {
    SCOPED_TRACE(shape);
    auto t = ShapeLibrary::Triangles(shape);
    const ShapeLibrary::Indexed& indexed = ShapeLibrary::IndexedTriangles(shape);
    ASSERT_EQ(indexed.indices.size(), t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Stops the test before a bad index is used in the next line.
      ASSERT_LT(indexed.indices[i], indexed.points.size());
      const Vec3 p = indexed.points[indexed.indices[i]];
      EXPECT_TRUE(p.x == t[i].x && p.y == t[i].y && p.z == t[i].z) << "corner " << i;
    }
    for (std::size_t a = 0; a < indexed.points.size(); ++a)
      for (std::size_t b = a + 1; b < indexed.points.size(); ++b) {
        const Vec3 p = indexed.points[a], q = indexed.points[b];
        EXPECT_FALSE(p.x == q.x && p.y == q.y && p.z == q.z) << "points " << a << " and " << b;
      }
    // A cube has 36 corners on 8 points, and 16 is below 36. A flat square has 6 corners on 4
    // points, so doubling gives 8 and the check could not hold.
    if (shape != "plane" && shape != "quad") {
      EXPECT_LT(indexed.points.size() * 2, t.size()) << "corners are shared";
    }
  }
}

// Every triangle of a closed shape faces away from its centre, and the shape
// fills the unit box.
TEST(ShapeLibraryTest, ClosedShapesFaceOutwardsAndFillTheUnitBox) {
  for (const std::string shape : {"cube", "sphere", "cylinder", "capsule"}) {
    SCOPED_TRACE(shape);
    auto t = ShapeLibrary::Triangles(shape);
    ASSERT_GE(t.size(), 12u);
    ASSERT_EQ(t.size() % 3, 0u);
    // Starts inside out, so the first corner replaces both bounds.
    Vec3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vec3 n = Vec3::Cross(t[i + 1] - t[i], t[i + 2] - t[i]);
      const Vec3 c = (t[i] + t[i + 1] + t[i + 2]) / 3.f;
      // The shapes are centred on the origin, so the triangle's middle also serves as the outward
      // direction. A triangle without area gives 0 and fails too.
      EXPECT_GT(Vec3::Dot(n, c), 0.f) << "triangle " << i / 3;
      for (int k = 0; k < 3; ++k) {
        lo = Vec3::Min(lo, t[i + k]);
        hi = Vec3::Max(hi, t[i + k]);
      }
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], -0.5f, 1e-4f);
      EXPECT_NEAR(hi[axis], 0.5f, 1e-4f);
    }
  }
}

TEST(ShapeLibraryTest, PlaneFacesUpAndQuadFacesTheCameraBehindIt) {
  struct Case {
    const char* shape;
    Vec3 normal;
  };
  for (const Case& c : {Case{"plane", Vec3::up}, Case{"quad", Vec3::back}}) {
    SCOPED_TRACE(c.shape);
    auto t = ShapeLibrary::Triangles(c.shape);
    ASSERT_EQ(t.size(), 6u);
    for (std::size_t i = 0; i < t.size(); i += 3)
      EXPECT_GT(Vec3::Dot(Vec3::Cross(t[i + 1] - t[i], t[i + 2] - t[i]), c.normal), 0.f);
  }
}

TEST(ShapeLibraryTest, UnknownShapeIsDrawnAsACube) {
  EXPECT_FALSE(ShapeLibrary::IsKnown("teapot"));
  EXPECT_TRUE(ShapeLibrary::IsKnown("capsule"));
  // Equal pointers: the fallback shares the cube's own storage and is not a copy.
  EXPECT_EQ(ShapeLibrary::Triangles("teapot").data(), ShapeLibrary::Triangles("cube").data());
}

}  // namespace
