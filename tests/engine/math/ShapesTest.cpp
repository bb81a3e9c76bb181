/*
 * Checks axis-aligned shapes and colours, with many of the inputs lying right on an edge. Rect is
 * half-open, so two rectangles that share an edge do not overlap, while Bounds is closed, so boxes
 * that only touch do intersect. Bounds holds a centre and extents, which are half the size; min,
 * max and the queries follow from those.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color/Color.h"
#include "engine/math/space/Bounds.h"
#include "engine/math/space/Rect.h"

namespace eng {
namespace {

TEST(Rect, ContainsExcludesTheRightAndTopEdges) {
  const Rect r(0, 0, 10, 20);
  struct Case {
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true},        {{9.999f, 19.999f}, true}, {{10, 5}, false}, {{5, 20}, false},
                        {{-0.001f, 5}, false}, {{5, -0.001f}, false},     {{5, 10}, true}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));
  EXPECT_TRUE(r.center().Equals(Vec2(5, 10)));
  EXPECT_TRUE(r.Overlaps(Rect(9, 19, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching only
}

TEST(Bounds, ContainsIsInclusive) {
  const Bounds b{Vec3(1, 2, 3), Vec3(1, 1, 1)};
  EXPECT_TRUE(b.Contains(Vec3(2, 3, 4)));
  EXPECT_TRUE(b.Contains(Vec3(0, 1, 2)));
  EXPECT_FALSE(b.Contains(Vec3(2.001f, 2, 3)));
  EXPECT_TRUE(Bounds::FromCenterSize(Vec3::zero, Vec3(2, 4, 6)).extents.Equals(Vec3(1, 2, 3)));
  EXPECT_TRUE(b.min().Equals(Vec3(0, 1, 2)));
  EXPECT_TRUE(b.size().Equals(Vec3(2, 2, 2)));
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
  const Bounds box{Vec3::zero, Vec3(1, 1, 1)};
  float d = -99;
  // The direction has length 3 but the distance is 4 units, not 4/3: the result is measured along
  // a unit direction.
  EXPECT_TRUE(box.IntersectRay(Ray(Vec3(-5, 0, 0), Vec3(3, 0, 0)), &d));
  EXPECT_FLOAT_EQ(d, 4.f);
  EXPECT_TRUE(box.IntersectRay(Ray(Vec3(-3, -3, 0), Vec3(1, 1, 0)), &d));
  EXPECT_NEAR(d, std::sqrt(8.f), 1e-5f);
  // Pointing away, missing, and parallel outside a slab.
  EXPECT_FALSE(box.IntersectRay(Ray(Vec3(-5, 0, 0), Vec3(-1, 0, 0)), &d));
  EXPECT_FALSE(box.IntersectRay(Ray(Vec3(-5, 3, 0), Vec3(1, 0, 0)), &d));
  // The ray is at y = 1.9 when it enters the x slab and still rising, so it never meets the y
  // range of the box.
  EXPECT_FALSE(box.IntersectRay(Ray(Vec3(-5, 1.5f, 0), Vec3(1, 0.1f, 0)), &d));
  // From inside: a hit, the entry face lies behind the origin.
  EXPECT_TRUE(box.IntersectRay(Ray(Vec3::zero, Vec3::right), &d));
  // The distance can be negative for an origin inside the box, so callers that need a point ahead
  // must handle that.
  EXPECT_FLOAT_EQ(d, -1.f);
  EXPECT_TRUE(box.IntersectRay(Ray(Vec3(-5, 0, 0), Vec3::right)));
}

TEST(Bounds, EncapsulateAndClosestPoint) {
  Bounds b{Vec3::zero, Vec3::zero};
  b.Encapsulate(Vec3(2, -2, 4));
  EXPECT_TRUE(b.min().Equals(Vec3(0, -2, 0)));
  EXPECT_TRUE(b.max().Equals(Vec3(2, 0, 4)));
  EXPECT_TRUE(b.ClosestPoint(Vec3(5, 5, 1)).Equals(Vec3(2, 0, 1)));
  EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(5, 0, 4)), 9.f);
  // The second box starts at x = 2, exactly where b ends, and touching counts.
  EXPECT_TRUE(b.Intersects(Bounds{Vec3(3, 0, 0), Vec3(1, 1, 1)}));
  EXPECT_FALSE(b.Intersects(Bounds{Vec3(4, 0, 0), Vec3(1, 1, 1)}));
}

TEST(Color, LerpClampsAndChannelsMultiply) {
  // Alpha blends too and stays 1 because both ends have alpha 1.
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f).Equals(Color(0.25f, 0.25f, 0.25f, 1)));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 4.f).Equals(Color::white));
  EXPECT_TRUE(Color::Lerp(Color::clear, Color::red, -1.f).Equals(Color::clear));
  EXPECT_TRUE((Color(0.5f, 1, 0, 1) * Color(0.5f, 0.5f, 1, 0.5f)).Equals(Color(0.25f, 0.5f, 0, 0.5f)));
  EXPECT_EQ(Color(1, 0, 0), Color::red);  // alpha defaults to 1
}

}  // namespace
}  // namespace eng
