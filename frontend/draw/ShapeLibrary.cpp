/*
 * Builds six unit-sized placeholder meshes as plain triangle lists and hands them out by shape
 * name. The builders pass corners in a convenient order together with a point on the inner side,
 * and AddOutward settles the winding, so no builder has to get it right itself. Index then derives
 * the point-and-index form from each finished list, so both forms hold the same triangles in the
 * same order. Everything lives in one static Library made on the first request and not changed
 * afterwards, which keeps the returned spans and references valid between calls.
 */
#include "frontend/draw/ShapeLibrary.h"

#include <cmath>
#include <numbers>

namespace frontend {

namespace {

using eng::Vec3;
using Tris = std::vector<Vec3>;

// Turns a triangle of a closed, convex-ish shape so its normal points away
// from `inside`.
void AddOutward(Tris& out, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  const Vec3 n = Vec3::Cross(b - a, c - a);
  const Vec3 centroid = (a + b + c) / 3.f;
  // Swapping two corners reverses the cross product and so the normal. A triangle without area
  // gives 0 here and keeps its order.
  if (Vec3::Dot(n, centroid - inside) < 0) std::swap(b, c);
  out.insert(out.end(), {a, b, c});
}

// The corners must follow the outline, because the quad is split along a-c; a crossed order would
// give overlapping triangles.
void AddQuadOutward(Tris& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  AddOutward(out, a, b, c, inside);
  AddOutward(out, a, c, d, inside);
}

Tris Cube() {
  Tris t;
  const float h = 0.5f;
  const Vec3 o = Vec3::zero;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-h, h}) {
      Vec3 c[4];
      for (int k = 0; k < 4; ++k) {
        Vec3 p;
        p[axis] = s;
        // k walks the face's outline: (-h,-h), (h,-h), (h,h), (-h,h) on the two other axes. That
        // is the order AddQuadOutward needs.
        p[(axis + 1) % 3] = (k == 1 || k == 2) ? h : -h;
        p[(axis + 2) % 3] = (k >= 2) ? h : -h;
        c[k] = p;
      }
      AddQuadOutward(t, c[0], c[1], c[2], c[3], o);
    }
  return t;
}

// Latitude-longitude ball of diameter 1; `stretch` lengthens it along y into
// a capsule (the middle band becomes a cylinder).
Tris Ball(int slices, int stacks, float halfMiddle, float radiusY) {
  Tris t;
  const float pi = std::numbers::pi_v<float>;
  auto point = [&](int i, int j) {
    const float theta = pi * static_cast<float>(j) / static_cast<float>(stacks);  // 0 at the top
    const float phi = 2 * pi * static_cast<float>(i) / static_cast<float>(slices);
    const float y = std::cos(theta) * radiusY;
    const float r = std::sin(theta) * 0.5f;
    const float shift = j <= stacks / 2 ? halfMiddle : -halfMiddle;
    return Vec3(r * std::cos(phi), y + shift, r * std::sin(phi));
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      const Vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
      const Vec3 inside(0, (j < stacks / 2 ? halfMiddle : -halfMiddle), 0);
      // At the top a and b meet in the pole, at the bottom c and d do, so a quad there would
      // contain a triangle without area. One triangle is added instead.
      if (j == 0)
        AddOutward(t, a, c, d, inside);
      else if (j == stacks - 1)
        AddOutward(t, a, b, c, inside);
      else
        AddQuadOutward(t, a, b, c, d, inside);
    }
  if (halfMiddle > 0) {  // the band between the two half balls
    for (int i = 0; i < slices; ++i) {
      const Vec3 a = point(i, stacks / 2), b = point(i + 1, stacks / 2);
      const Vec3 c = b - Vec3(0, 2 * halfMiddle, 0), d = a - Vec3(0, 2 * halfMiddle, 0);
      AddQuadOutward(t, a, b, c, d, Vec3::zero);
    }
  }
  return t;
}

Tris Cylinder(int slices) {
  Tris t;
  const float pi = std::numbers::pi_v<float>;
  auto rim = [&](int i, float y) {
    const float phi = 2 * pi * static_cast<float>(i) / static_cast<float>(slices);
    return Vec3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi));
  };
  // Each slice gives two side triangles and one for each cap, so 12 slices make 48. The origin
  // serves as the inner point for all of them because the shape is convex around it.
  for (int i = 0; i < slices; ++i) {
    AddQuadOutward(t, rim(i, 0.5f), rim(i + 1, 0.5f), rim(i + 1, -0.5f), rim(i, -0.5f), Vec3::zero);
    AddOutward(t, Vec3(0, 0.5f, 0), rim(i, 0.5f), rim(i + 1, 0.5f), Vec3::zero);
    AddOutward(t, Vec3(0, -0.5f, 0), rim(i, -0.5f), rim(i + 1, -0.5f), Vec3::zero);
  }
  return t;
}

Tris Plane() {
  // Facing +y: "inside" lies below.
  Tris t;
  // As listed, the corners give a normal of (0, -1, 0). The centroid lies above the inner point,
  // so the dot product is -1 and AddOutward swaps both triangles to face up.
  AddQuadOutward(t, Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), Vec3(-0.5f, 0, 0.5f),
                 Vec3(0, -1, 0));
  return t;
}

Tris Quad() {
  // Facing -z: "inside" lies behind it.
  Tris t;
  AddQuadOutward(t, Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(-0.5f, 0.5f, 0),
                 Vec3(0, 0, 1));
  return t;
}

// Keeps the order of `t`: indices 3k to 3k+2 are triangle k. The search is linear for each corner,
// which is bearable because it runs once per shape on small lists.
ShapeLibrary::Indexed Index(const Tris& t) {
  ShapeLibrary::Indexed out;
  for (const Vec3& p : t) {
    // Points are merged only when exactly equal; ones that differ by rounding stay apart. The
    // cube's 36 corners become 8 points.
    std::size_t i = 0;
    while (i < out.points.size() && !(out.points[i].x == p.x && out.points[i].y == p.y && out.points[i].z == p.z)) ++i;
    if (i == out.points.size()) out.points.push_back(p);
    out.indices.push_back(static_cast<std::uint32_t>(i));
  }
  return out;
}

// Members are initialised in the order they are declared, so the triangle lists must stay above
// the indexed forms made from them.
struct Library {
  Tris cube = Cube();
  Tris sphere = Ball(12, 8, 0, 0.5f);
  Tris capsule = Ball(12, 8, 0.25f, 0.25f);
  Tris cylinder = Cylinder(12);
  Tris plane = Plane();
  Tris quad = Quad();
  ShapeLibrary::Indexed cubeIndexed = Index(cube), sphereIndexed = Index(sphere), capsuleIndexed = Index(capsule),
                        cylinderIndexed = Index(cylinder), planeIndexed = Index(plane), quadIndexed = Index(quad);
};

const Library& Shapes() {
  static const Library lib;
  return lib;
}

}  // namespace

// Names are compared exactly, so "Sphere" with a capital falls through to the cube. The span views
// the library's own vector and copies nothing.
std::span<const eng::Vec3> ShapeLibrary::Triangles(std::string_view shape) {
  const Library& l = Shapes();
  if (shape == "sphere") return l.sphere;
  if (shape == "capsule") return l.capsule;
  if (shape == "cylinder") return l.cylinder;
  if (shape == "plane") return l.plane;
  if (shape == "quad") return l.quad;
  return l.cube;
}

const ShapeLibrary::Indexed& ShapeLibrary::IndexedTriangles(std::string_view shape) {
  const Library& l = Shapes();
  if (shape == "sphere") return l.sphereIndexed;
  if (shape == "capsule") return l.capsuleIndexed;
  if (shape == "cylinder") return l.cylinderIndexed;
  if (shape == "plane") return l.planeIndexed;
  if (shape == "quad") return l.quadIndexed;
  return l.cubeIndexed;
}

// The look-ups answer the cube for an unknown name without telling, so this is how a caller can
// tell the difference. A new shape must be added here and in both look-ups.
bool ShapeLibrary::IsKnown(std::string_view shape) {
  return shape == "cube" || shape == "sphere" || shape == "capsule" || shape == "cylinder" || shape == "plane" ||
         shape == "quad";
}

}  // namespace frontend
