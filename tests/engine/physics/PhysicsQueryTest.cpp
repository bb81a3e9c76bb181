/*
 * Exercises scene queries: sphere overlaps and raycasts over the whole world, then casts against a
 * single collider. A shared fixture loads an empty scene and adds boxes from code, and each test
 * compares the returned colliders, distances and normals with values worked out from the box or
 * capsule geometry. Filters such as triggers, layers, disabled colliders and maximum distance are
 * tested by placing objects that would be returned if the filter were ignored.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/testing/World.h"

using namespace eng;

class PhysicsQueryTest : public ::testing::Test {
 protected:
  // The empty scene is loaded before a test creates objects, so what a query finds comes from the
  // test itself.
  void SetUp() override { world.Load(R"({"objects": []})"); }
  // Makes a box of the default size, 1 on a side, so its faces lie 0.5 from pos until a test
  // changes size or center.
  BoxCollider* AddBox(const std::string& name, Vec3 pos, bool trigger = false, int layer = 0) {
    auto* go = new GameObject(name);
    go->set_layer(layer);
    go->transform()->set_position(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_isTrigger(trigger);
    return box;
  }
  eng::testing::World world;
};

TEST_F(PhysicsQueryTest, OverlapSphereNonAllocFillsTheBufferInCreationOrderWithTriggersAndWithoutInactiveObjects) {
  std::vector<Collider*> inRange;
  // Inactive, disabled and distant boxes are created in between the wanted ones, seven of each, so
  // a query that failed to skip them would shift the order as well as the count. The farthest
  // wanted box is at most at (6, 0, 8), 10 units away and well within the radius of 15.
  for (int i = 0; i < 70; ++i) {
    if (i % 10 == 3) AddBox("inactive", {0, 0, static_cast<float>(i % 5)})->gameObject()->SetActive(false);
    if (i % 10 == 7) AddBox("disabled", {0, 0, 1})->set_enabled(false);
    if (i % 10 == 5) AddBox("far", {0, 0, 40});
    inRange.push_back(AddBox("obs" + std::to_string(i), {static_cast<float>(i % 7), 0, static_cast<float>(i % 9)},
                             /*trigger=*/i % 2 == 0));
  }
  // Holds 64 entries for 70 matches, which forces the query to stop at the buffer's end and return
  // the number written, not the number found.
  std::array<Collider*, 64> buffer{};
  const int n = Physics::OverlapSphereNonAlloc(Vec3::zero, 15, buffer);
  ASSERT_EQ(n, 64);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), inRange.begin()));
  EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 15), inRange);
  // Even values of i are triggers, so leaving triggers out drops half of the 70.
  EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 15, {}, /*hitTriggers=*/false).size(), 35u);
  // An empty span is a valid buffer with no room, and the result is zero.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vec3::zero, 15, std::span<Collider*>()), 0);
}

TEST_F(PhysicsQueryTest, OverlapSphereHonoursTheLayerMaskAndTheShapesNotJustTheirBounds) {
  // The layer needs its name before GetMask can look it up.
  Layers::SetName(8, "pieces");
  auto* piece = AddBox("piece", {0, 0, 0.9f}, false, 8);
  AddBox("other", {0, 0, -0.9f}, false, 0);
  // A box turned 45 degrees about y: its bounds reach x = 0.707 + 2 but its
  // faces stay 0.5 from its centre along its own axes.
  auto* turned = AddBox("turned", {2, 0, 2});
  turned->transform()->set_rotation(Quat::Euler(0, 45, 0));
  EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 0.5f, LayerMask::GetMask({"pieces"})), std::vector<Collider*>{piece});
  // Piece and other each have a face 0.4 from the origin, inside the 0.5 radius. Turned is 2.83 -
  // 0.5 = 2.33 away along the diagonal.
  EXPECT_EQ(Physics::OverlapSphere(Vec3::zero, 0.5f).size(), 2u);
  // The bounds of the turned box start at 2 - 0.707 = 1.293, which this sphere reaches, but the
  // face is 1.131 - 0.5 = 0.631 from the sphere's centre. A test of bounds alone would report a
  // hit.
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(1.2f, 0, 1.2f), 0.2f, LayerMask::OfLayer(0)).empty());
  // From here the face is 0.707 - 0.5 = 0.207 away, less than the radius of 0.3.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(1.5f, 0, 1.5f), 0.3f, LayerMask::OfLayer(0)), std::vector<Collider*>{turned});
}

TEST_F(PhysicsQueryTest, BadQueryArgumentsAreLoggedAndReturnNothing) {
  // A box at the origin makes sure the empty results come from rejecting the arguments rather than
  // from an empty scene.
  AddBox("a", Vec3::zero);
  std::array<Collider*, 4> buffer{};
  EXPECT_TRUE(Physics::OverlapSphere(Vec3::zero, -1).empty());
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vec3(NAN, 0, 0), 1, buffer), 0);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray(Vec3(0, NAN, 0), Vec3::down), hit));
  // One warning for each of the three bad calls.
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 3u);
}

TEST_F(PhysicsQueryTest, RaycastReturnsTheNearestHitWithPointNormalAndDistance) {
  auto* ground = AddBox("ground", {0, 0, 0});
  ground->size = {100, 1, 100};
  auto* pack = AddBox("pack", {0, 10, 0}, /*trigger=*/true);
  RaycastHit hit;
  // Triggers are hit by default. The top of pack is at y = 10.5, so the distance from y = 50 is
  // 39.5.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 50, 0}, Vec3::down), hit, 50));
  EXPECT_EQ(hit.collider, pack);
  EXPECT_FLOAT_EQ(hit.distance, 39.5f);
  EXPECT_EQ(hit.point, Vec3(0, 10.5f, 0));
  EXPECT_EQ(hit.normal, Vec3::up);
  EXPECT_EQ(hit.transform(), pack->transform());

  ASSERT_TRUE(Physics::Raycast(Ray({0, 50, 0}, Vec3::down), hit, 50, {}, /*hitTriggers=*/false));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_FLOAT_EQ(hit.distance, 49.5f);
  // The ground's top is at y = 0.5, 49.5 away, so a limit of 49.4 stops just short of it.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 50, 0}, Vec3::down), 49.4f, {}, false)) << "beyond maxDistance";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 50, 0}, Vec3::up))) << "pointing away";
  ground->set_enabled(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 50, 0}, Vec3::down), 100, {}, false)) << "disabled colliders are not seen";
}

struct ShapeRayCase {
  const char* name;
  Ray ray;
  bool hit;
  float distance;
  // Compared for hits alone; in the capsule cases a zero vector means the normal is not checked.
  Vec3 normal;
};

TEST_F(PhysicsQueryTest, ColliderRaycastMeetsEachShapeAtItsSurface) {
  auto* go = new GameObject("shapes");
  auto* sphere = go->AddComponent<SphereCollider>();
  sphere->radius = 1;
  auto* capsuleObject = new GameObject("capsule");
  capsuleObject->transform()->set_position({10, 0, 0});
  auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 3;  // y -1.5 .. 1.5; the segment runs from y = -1 to y = 1
  // A ray that starts inside the sphere reports no hit, so callers cannot use this cast to detect
  // containment.
  const ShapeRayCase sphereCases[] = {
      {"sphere from the side", Ray({-5, 0, 0}, Vec3::right), true, 4, Vec3::left},
      {"sphere from above", Ray({0, 3, 0}, Vec3::down), true, 2, Vec3::up},
      {"sphere missed", Ray({-5, 1.5f, 0}, Vec3::right), false, 0, {}},
      {"sphere from inside", Ray({0, 0, 0}, Vec3::right), false, 0, {}},
  };
  for (const auto& c : sphereCases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(sphere->Raycast(c.ray, hit, 100), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_EQ(hit.normal, c.normal);
  }
  // The ray at y = 1.45 passes 0.45 above the segment's end, where the cap is only sqrt(0.25 -
  // 0.2025) = 0.218 wide to each side, so it meets the surface at 5 - 0.218 = 4.782. A flat-ended
  // cylinder would give 4.5.
  const ShapeRayCase capsuleCases[] = {
      {"capsule side", Ray({5, 0.8f, 0}, Vec3::right), true, 4.5f, Vec3::left},
      {"capsule top cap", Ray({10, 5, 0}, Vec3::down), true, 3.5f, Vec3::up},
      {"capsule bottom cap", Ray({10, -5, 0}, Vec3::up), true, 3.5f, Vec3::down},
      {"capsule beside the cap", Ray({5, 1.45f, 0}, Vec3::right), true, 5 - std::sqrt(0.25f - 0.45f * 0.45f), {}},
      {"capsule above", Ray({5, 1.6f, 0}, Vec3::right), false, 0, {}},
  };
  for (const auto& c : capsuleCases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(capsule->Raycast(c.ray, hit, 100), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    if (c.normal.sqrMagnitude() > 0) {
      EXPECT_EQ(hit.normal, c.normal);
    }
  }
}

// The crossing probe of a runner: a segment from the previous probe point to
// the current one is cast, lengthened by 0.25, against one box collider whose
// centre is pushed forward in z; the slab test of the collider's bounds is the
// fallback when the cast misses.
TEST_F(PhysicsQueryTest, SegmentCastAgainstOneBoxColliderAgreesWithTheSlabTestOfItsBounds) {
  auto* target = AddBox("target", {0, 0, 10});
  target->size = {4, 4, 1};
  target->center = {0, 0, -2};     // the box spans z 7.5 .. 8.5
  AddBox("nearer", {0, 0, 6.5f});  // other colliders do not matter to Collider::Raycast
  struct Segment {
    Vec3 from, to;
    bool castHits;
    bool slabHits;
  };
  const Segment cases[] = {
      {{0, 0, 5}, {0, 0, 9}, true, true},      // crosses the box
      {{0, 0, 5}, {0, 0, 7.3f}, true, false},  // stops 0.2 short: the extra 0.25 reaches it
      {{0, 0, 0}, {0, 0, 3}, false, false},    // far short
      {{3, 0, 5}, {3, 0, 9}, false, false},    // passes beside it
      {{0, 0, 8}, {0, 0, 9}, false, true},     // starts inside: only the slab test sees it
  };
  for (const auto& s : cases) {
    SCOPED_TRACE(::testing::Message() << s.from.z << " -> " << s.to.z << " at x " << s.from.x);
    // The direction is not normalised here, yet distances are expected in world units: from z = 5
    // to the face at 7.5 is 2.5, even though d is 4 long.
    const Vec3 d = s.to - s.from;
    const float len = d.magnitude();
    RaycastHit hit;
    // For the segment ending at 7.3 the limit is 2.3 + 0.25 = 2.55, just past the face at 2.5.
    EXPECT_EQ(target->Raycast(Ray(s.from, d), hit, len + 0.25f), s.castHits);
    if (s.castHits) {
      EXPECT_EQ(hit.collider, target);
      EXPECT_NEAR(hit.distance, 7.5f - s.from.z, 1e-5f);
      EXPECT_EQ(hit.normal, Vec3::back);
    }
    float dist = 0;
    // The slab test has no length limit of its own, so dist <= len cuts the ray down to the
    // segment. It does not get the extra 0.25, so 2.5 against 2.3 fails.
    const bool slab = target->bounds().IntersectRay(Ray(s.from, d), &dist) && dist <= len;
    EXPECT_EQ(slab, s.slabHits);
    if (s.castHits && slab) {
      EXPECT_NEAR(dist, hit.distance, 1e-5f);
    }
  }
}
