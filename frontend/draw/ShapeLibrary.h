#pragma once
// The placeholder meshes as triangles: every mesh asset names a shape (cube,
// sphere, cylinder, capsule, quad, plane) and a size, the extent of its
// bounding box. Shapes here fit the unit box centred on the origin; the
// drawer scales them by the mesh's size. Each triangle (a, b, c) is wound so
// that Cross(b - a, c - a) points out of the shape; the plane faces +y and
// the quad faces -z, like the engine's other placeholders.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/vector/Vec3.h"

namespace frontend {

class ShapeLibrary {
 public:
  // Three points per triangle. An unknown shape name answers the cube.
  static std::span<const eng::Vec3> Triangles(std::string_view shape);
  // The same triangles as three indices each into the shape's distinct
  // points (equal points of neighbouring triangles are one).
  struct Indexed {
    std::vector<eng::Vec3> points;
    std::vector<std::uint32_t> indices;
  };
  static const Indexed& IndexedTriangles(std::string_view shape);
  static bool IsKnown(std::string_view shape);
};

}  // namespace frontend
