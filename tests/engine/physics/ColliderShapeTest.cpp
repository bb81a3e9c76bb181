/*
 * Checks collision shapes at two levels. Hand-built world-space boxes, spheres and capsules go
 * straight through the overlap test, with gaps small enough that comparing bounds alone would give
 * wrong answers. Colliders loaded from JSON scenes are then judged by the bounds they report after
 * parent transforms, negative scales, disabling, copying and a missing mesh. Each test owns its
 * own world or builds plain shapes, so nothing passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldShape.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
const Vec3 kAxes[3] = {Vec3::right, Vec3::up, Vec3::forward};
// The last argument holds half extents, so 0.5 gives a box with sides of length 1 whose faces lie
// 0.5 from c.
WorldShape UnitBox(Vec3 c) { return WorldShape::Box(c, kAxes, {0.5f, 0.5f, 0.5f}); }
WorldShape TurnedBox(Vec3 c, float degreesY, float degreesZ = 0) {
  // Rotating the three unit axes by one quaternion keeps them perpendicular and of unit length, so
  // the half extents keep their meaning in the turned frame.
  const Quat q = Quat::Euler(0, degreesY, degreesZ);
  const Vec3 axes[3] = {q * Vec3::right, q * Vec3::up, q * Vec3::forward};
  return WorldShape::Box(c, axes, {0.5f, 0.5f, 0.5f});
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlap;
};
}  // namespace

TEST(ColliderShapeTest, OverlapTestsFollowTheShapesNotTheirBounds) {
  // Touching counts as overlap: the faces in the first case meet exactly at x = 0.5. In the turned
  // box reaching in, the corner gets to 1.15 - 0.707 = 0.443, inside the face at 0.5. For the two
  // turned boxes, the second one's face axis (0.707, 0.707, 0) sees centres 1.414 apart against
  // reaches of 0.854 and 0.5, which leaves a gap of 0.06. The sphere at 0.9 is 0.4 * sqrt(3) =
  // 0.693 from the corner, beyond its 0.6 radius; at 0.8 the distance is 0.52.
  const OverlapCase cases[] = {
      {"boxes touching faces", UnitBox({0, 0, 0}), UnitBox({1, 0, 0}), true},
      {"boxes apart", UnitBox({0, 0, 0}), UnitBox({1.01f, 0, 0}), false},
      // Bounds of the turned box reach 0.707; its faces leave a gap along the diagonal.
      {"box corner to turned box", UnitBox({0, 0, 0}), TurnedBox({1.1f, 0, 1.1f}, 45), false},
      {"turned box reaching in", UnitBox({0, 0, 0}), TurnedBox({1.15f, 0, 0}, 45), true},
      // Bounds overlap; a face axis of the second box separates them.
      {"turned boxes on a diagonal", TurnedBox({0, 0, 0}, 45), TurnedBox({1.0f, 1.0f, 0}, 0, 45), false},
      {"sphere at a box corner, outside", UnitBox({0, 0, 0}), WorldShape::Sphere({0.9f, 0.9f, 0.9f}, 0.6f), false},
      {"sphere at a box corner, inside", UnitBox({0, 0, 0}), WorldShape::Sphere({0.8f, 0.8f, 0.8f}, 0.6f), true},
      {"spheres", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.1f, 0, 0}, 1), false},
      {"capsule lying over a box", UnitBox({0, 0, 0}), WorldShape::Capsule({-3, 0.9f, 0}, {3, 0.9f, 0}, 0.5f), true},
      {"capsule above a box", UnitBox({0, 0, 0}), WorldShape::Capsule({-3, 1.1f, 0}, {3, 1.1f, 0}, 0.5f), false},
      // The capsule's end lies 0.424 from the box's edge.
      {"capsule end near a box edge", UnitBox({0, 0, 0}), WorldShape::Capsule({0.8f, 0.8f, 0}, {3, 3, 0}, 0.45f), true},
      {"capsule end off a box edge", UnitBox({0, 0, 0}), WorldShape::Capsule({0.8f, 0.8f, 0}, {3, 3, 0}, 0.4f), false},
      {"crossed capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
       WorldShape::Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f), true},
      {"crossed capsules apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
       WorldShape::Capsule({0, 0.7f, -2}, {0, 0.7f, 2}, 0.3f), false},
      {"sphere beside a capsule", WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), WorldShape::Sphere({1.4f, 0, 0}, 1),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
    // The swapped call must agree, because the shape kinds may be paired in either order.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
  }
}

TEST(ColliderShapeTest, CollidersPlaceTheirShapesByCentreRotationAndLossyScale) {
  eng::testing::World world;
  // The parent doubles all that its children declare: Box lands at world x = 10 + 2 * 1 = 12, and
  // Ball gets the scale (2, -6, 1). The negative and uneven scales are there to separate signed
  // from absolute use of the scale.
  world.Load(R"({"objects": [
    {"id": "Parent", "transform": {"p": [10, 0, 0], "s": [2, 2, 2]}, "children": [
      {"id": "Box", "transform": {"p": [1, 0, 0], "r": [0, 90, 0], "s": [1, 1, -3]},
       "components": [{"type": "BoxCollider", "fields": {"center": [0, 0, 1], "size": [1, 2, 1]}}]},
      {"id": "Ball", "transform": {"s": [1, -3, 0.5]},
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 1, 0]}}]},
      {"id": "Pill", "transform": {"s": [1, 2, 1]},
       "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 1, "direction": 0}}]}
    ]}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  // Box: world scale (2, 2, -6), turned so its local z points along world x.
  const Bounds box = world.Find<BoxCollider>("Box")->bounds();
  // The local centre offset of 1 along z is multiplied by the signed scale -6, and the quarter
  // turn carries it onto world x.
  EXPECT_EQ(box.center, Vec3(12 - 6, 0, 0));
  // Half sizes in local axes are 0.5 * 2, 1 * 2 and 0.5 * 6, or (1, 2, 3); the turn swaps x and z.
  EXPECT_EQ(box.extents, Vec3(3, 2, 1));
  // Sphere: radius 0.5 times the largest absolute scale (6).
  const Bounds ball = world.Find<SphereCollider>("Ball")->bounds();
  // The offset keeps the sign of the scale, 1 * -6, while the radius uses its absolute value.
  EXPECT_EQ(ball.center, Vec3(10, -6, 0));
  EXPECT_EQ(ball.extents, Vec3(3, 3, 3));
  // Capsule along x: radius 0.5 * max(4, 2) = 2 exceeds half the height (1), so it is a sphere.
  const Bounds pill = world.Find<CapsuleCollider>("Pill")->bounds();
  EXPECT_EQ(pill.extents, Vec3(2, 2, 2));

  world.Find<BoxCollider>("Box")->set_enabled(false);
  EXPECT_EQ(world.Find<BoxCollider>("Box")->bounds().extents, Vec3::zero) << "a disabled collider has empty bounds";
}

TEST(ColliderShapeTest, SceneFilesDeclareCollidersAndBodiesAndInstantiateCopiesThem) {
  eng::testing::World world;
  // The mesh file is added before the load so that the name "meshes/crate" can be found under
  // assets. Its size (2, 4, 6) halves to the extents (1, 2, 3) checked below.
  world.AddFile("assets/meshes/crate.asset.json", R"({"type": "Mesh", "fields": {"size": [2, 4, 6]}})");
  world.Load(R"({"objects": [
    {"id": "Target", "components": [
      {"type": "BoxCollider", "enabled": false, "fields": {"isTrigger": true, "center": [0, 0, 3], "size": [2, 2, 2]}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "mass": 4, "drag": 1,
                                        "angularDrag": 0.5, "velocity": [1, 2, 3]}},
      {"type": "MeshCollider", "fields": {"meshName": "meshes/crate"}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": 2}}]}
  ]})");
  // The streamed front() is evaluated just when the assertion fails, which means the list has an
  // entry.
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  // Run on the loaded object and again on its copy, so both must satisfy the same expectations.
  auto check = [](GameObject* go) {
    auto* box = go->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(box->center, Vec3(0, 0, 3));
    auto* rb = go->GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_FLOAT_EQ(rb->mass, 4);
    EXPECT_EQ(rb->velocity, Vec3(1, 2, 3));
    EXPECT_EQ(go->GetComponent<MeshCollider>()->bounds().extents, Vec3(1, 2, 3));
    EXPECT_EQ(go->GetComponent<CapsuleCollider>()->direction, 2);
    // rb comes from the same object as the box, so a copy whose collider still pointed at the
    // original's body would fail here.
    EXPECT_EQ(box->attachedRigidbody(), rb);
  };
  GameObject* original = world.FindObject("Target");
  check(original);
  check(Object::Instantiate(original));
}

TEST(ColliderShapeTest, AMeshColliderWithoutItsMeshWarnsOnceAndActsAsAUnitBox) {
  eng::testing::World world;
  world.Load(
      R"({"objects": [{"id": "Rock", "components": [{"type": "MeshCollider", "fields": {"meshName": "nope"}}]}]})");
  auto* mesh = world.Find<MeshCollider>("Rock");
  EXPECT_EQ(mesh->bounds().extents, Vec3(0.5f, 0.5f, 0.5f));
  // Bounds are read twice on purpose: the warning count below must stay at one however often the
  // missing mesh is needed.
  EXPECT_EQ(mesh->bounds().extents, Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 1u);
}
