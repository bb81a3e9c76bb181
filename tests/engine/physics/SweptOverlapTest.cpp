/*
 * Checks OverlapsAlong, which tells whether a shape carried along a straight travel meets another
 * shape anywhere on the way. A table of boxes, spheres and capsules gives the mover, its travel,
 * the other shape and the expected answer, and one loop runs every row in both directions. A last
 * test gives no travel, which leaves the plain overlap of the two shapes where they stand. The
 * small helpers at the top build upright and turned boxes from a centre and half sizes.
 */
#include <gtest/gtest.h>

#include "engine/math/space/Quat.h"
#include "engine/physics/WorldShape.h"

using namespace eng;

namespace {
const Vec3 kWorldAxes[3] = {Vec3::right, Vec3::up, Vec3::forward};
// half is measured from the centre: half sizes {2, 2, 0.05} span -2 to 2 in x and y and make a
// slab 0.1 thick.
WorldShape Box(Vec3 c, Vec3 half) { return WorldShape::Box(c, kWorldAxes, half); }
WorldShape TurnedBox(Vec3 c, Vec3 half, float degreesY) {
  // Turning the three world axes by the same rotation keeps them at right angles, so the box turns
  // about its own centre and keeps its size.
  const Quat q = Quat::Euler(0, degreesY, 0);
  const Vec3 axes[3] = {q * Vec3::right, q * Vec3::up, q * Vec3::forward};
  return WorldShape::Box(c, axes, half);
}
// A thin gate across z = 0.
WorldShape Gate() { return Box({0, 0, 0}, {2, 2, 0.05f}); }

struct SweepCase {
  const char* name;
  // The sweep starts at mover - travel: a box standing at z = 1 with travel 2 began at z = -1.
  WorldShape mover;  // where it stands after the move
  Vec3 travel;
  WorldShape other;
  bool meets;
};
}  // namespace

TEST(SweptOverlapTest, AShapeCarriedAlongItsTravelMeetsWhatLiesOnThePathAndNothingBeside) {
  // Misses are decided by small margins. The box that stops short has its front at -0.2 + 0.05 =
  // -0.15, before the gate's face at -0.05. The sphere beside the gate reaches in to 2.2 - 0.05 =
  // 2.15, outside the gate's edge at 2. Two spheres of radius 0.05 meet up to a distance of 0.1,
  // hence a hit at 0.08 and a miss at 0.11.
  const SweepCase cases[] = {
      {"box passing through a thin gate", Box({0, 0, 1}, {0.05f, 0.05f, 0.05f}), {0, 0, 2}, Gate(), true},
      {"box stopping short of the gate", Box({0, 0, -0.2f}, {0.05f, 0.05f, 0.05f}), {0, 0, 1}, Gate(), false},
      {"box passing beside the gate", Box({3, 0, 1}, {0.05f, 0.05f, 0.05f}), {0, 0, 2}, Gate(), false},
      {"box moving away from the gate", Box({0, 0, -2}, {0.05f, 0.05f, 0.05f}), {0, 0, -1}, Gate(), false},
      // The box over the path covers the target; the diagonal path itself passes 1 unit away.
      {"diagonal path past a small box",
       Box({2, 0, 1}, {0.05f, 0.05f, 0.05f}),
       {2, 0, 2},
       Box({1.5f, 0, -0.5f}, {0.1f, 0.1f, 0.1f}),
       false},
      {"diagonal path through a small box",
       Box({2, 0, 1}, {0.05f, 0.05f, 0.05f}),
       {2, 0, 2},
       Box({1, 0, 0}, {0.1f, 0.1f, 0.1f}),
       true},
      {"turned box through a turned gate",
       TurnedBox({0, 0, 1.5f}, {0.05f, 0.05f, 0.05f}, 30),
       {0, 0, 3},
       TurnedBox({0, 0, 0}, {2, 2, 0.05f}, 20),
       true},
      {"sphere through the gate", WorldShape::Sphere({0, 0, 1}, 0.05f), {0, 0, 2}, Gate(), true},
      {"sphere beside the gate", WorldShape::Sphere({2.2f, 0, 1}, 0.05f), {0, 0, 2}, Gate(), false},
      {"gate swept over a resting sphere", Gate(), {0, 0, 2}, WorldShape::Sphere({0, 0, -1}, 0.05f), true},
      {"capsule through the gate", WorldShape::Capsule({0, -0.1f, 1}, {0, 0.1f, 1}, 0.05f), {0, 0, 2}, Gate(), true},
      {"capsule beside the gate",
       WorldShape::Capsule({2.2f, -0.1f, 1}, {2.2f, 0.1f, 1}, 0.05f),
       {0, 0, 2},
       Gate(),
       false},
      {"sphere through a sphere",
       WorldShape::Sphere({0, 0, 1}, 0.05f),
       {0, 0, 2},
       WorldShape::Sphere({0, 0.08f, 0}, 0.05f),
       true},
      {"sphere past a sphere",
       WorldShape::Sphere({0, 0, 1}, 0.05f),
       {0, 0, 2},
       WorldShape::Sphere({0, 0.11f, 0}, 0.05f),
       false},
      {"sphere through a capsule",
       WorldShape::Sphere({0, 0, 1}, 0.05f),
       {0, 0, 2},
       WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.05f),
       true},
      {"capsule across a capsule",
       WorldShape::Capsule({0, -0.5f, 1}, {0, 0.5f, 1}, 0.05f),
       {0, 0, 2},
       WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.05f),
       true},
      {"capsule passing over a capsule",
       WorldShape::Capsule({0, 0.2f, 1}, {0, 0.5f, 1}, 0.05f),
       {0, 0, 2},
       WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.05f),
       false},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OverlapsAlong(c.mover, c.travel, c.other), c.meets);
    // Seen from the other shape, the same motion runs the other way.
    EXPECT_EQ(OverlapsAlong(c.other, -c.travel, c.mover), c.meets);
  }
}

TEST(SweptOverlapTest, WithoutTravelItIsTheOverlapTestWhereTheShapesStand) {
  // The near face lies at 0.1 - 0.05 = 0.05, just where the gate ends, so touching counts as
  // overlap. At z = 0.2 the near face is at 0.15 and a gap of 0.1 remains.
  const WorldShape small = Box({0, 0, 0.1f}, {0.05f, 0.05f, 0.05f});
  EXPECT_TRUE(OverlapsAlong(small, Vec3::zero, Gate()));
  EXPECT_FALSE(OverlapsAlong(Box({0, 0, 0.2f}, {0.05f, 0.05f, 0.05f}), Vec3::zero, Gate()));
}
