/*
 * Checks which collider pairs report a trigger contact, in which physics step, and to whom. Each
 * test loads a small scene from JSON, moves or switches objects, runs physics steps and compares
 * the lines that ContactProbe components wrote to a shared log. A line reads label:Enter:other
 * object's name, and the order of lines is part of what is checked. Reading the log through
 * TakeLog also empties it, so each check sees only what happened since the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/testing/PhysicsTesting.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestProbe.h"

using namespace eng;
using physics_test::ContactLog;

namespace {
// Used both as the fixed step and as the frame length, so that one frame holds one physics step.
constexpr float kTriggerStep = 0.02f;
using Log = std::vector<std::string>;
}  // namespace

class TriggerContactTest : public ::testing::Test {
 protected:
  // The contact log lives outside the fixture, so lines left by an earlier test would show up in
  // this one without the clear.
  void SetUp() override {
    ContactLog().clear();
    Time::set_fixedDeltaTime(kTriggerStep);
  }
  // One frame of one physics step.
  void Step() { world.Frames(1, kTriggerStep); }
  // Copies before clearing, because ContactLog() hands out the shared log itself. Calling this
  // twice in a row gives an empty log the second time.
  Log TakeLog() {
    Log l = ContactLog();
    ContactLog().clear();
    return l;
  }
  // The object must exist in the loaded scene, as the result of the look-up is used unchecked. The
  // position is set directly, so a move of any length is one jump with no samples in between.
  void MoveTo(const char* name, Vec3 p) { world.FindObject(name)->transform()->set_position(p); }
  eng::testing::World world;
};

TEST_F(TriggerContactTest, KinematicBoxMovedThroughATriggerEntersOnceAndAgainAfterTheTriggerIsSwitchedBackOn) {
  world.Load(R"({"objects": [
    {"id": "Player", "tag": "Player", "transform": {"p": [0, 0, -3]},
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                    {"type": "ContactProbe", "fields": {"label": "player"}}]},
    {"id": "Gate", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.5]}},
                                  {"type": "ContactProbe", "fields": {"label": "gate"}}]}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty());
  Step();
  // At z = -3 the player is far outside the gate, so the later Enter can come only from the move.
  EXPECT_EQ(TakeLog(), Log{});

  MoveTo("Player", {0, 0, -0.6f});  // faces touch: 0.5 + 0.25 > 0.6
  Step();
  EXPECT_EQ(TakeLog(), (Log{"player:Enter:Gate", "gate:Enter:Player"}));

  // Still inside, as 0.2 is less than 0.75. Two steps are run so that a call repeated in each step
  // would show.
  MoveTo("Player", {0, 0, 0.2f});
  Step();
  Step();
  EXPECT_EQ(TakeLog(), Log{}) << "staying inside gives no second call";

  auto* gate = world.Find<BoxCollider>("Gate");
  gate->set_enabled(false);
  // This step runs with the gate switched off, so the pair is forgotten. Switched back on, the
  // gate meets a player who has not moved, and that counts as a new contact.
  Step();
  EXPECT_EQ(TakeLog(), Log{});
  gate->set_enabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"player:Enter:Gate", "gate:Enter:Player"}));

  // At distance 3 the pair has separated. The step here is needed: going straight back to 0
  // without it would look like a player who had stayed inside.
  MoveTo("Player", {0, 0, 3});
  Step();
  EXPECT_EQ(TakeLog(), Log{}) << "leaving gives no call";
  MoveTo("Player", {0, 0, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Log{"player:Enter:Gate", "gate:Enter:Player"})) << "a pair that separated enters again";
}

TEST_F(TriggerContactTest, DetectionRunsAfterFixedUpdateAndTheRigidBodyStepInEveryPhysicsStep) {
  world.Load(R"({"objects": [
    {"id": "Zone", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
                                  {"type": "ContactProbe", "fields": {"label": "zone"}}]},
    {"id": "Ball", "transform": {"p": [0, 2, 0]},
     "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}},
                    {"type": "Rigidbody", "fields": {"useGravity": false, "velocity": [0, -25, 0]}}]}
  ]})");
  // Comes before the frame, so that the contacts of its steps can be read back from PhysicsWorld
  // below.
  eng::testing::RecordContacts();
  // Three steps in one frame: the ball moves 0.5 per step and reaches the
  // zone (y <= 1) at the second step.
  world.Frames(1, 3 * kTriggerStep);
  // The ball goes from y = 2 to 1.5 and then 1.0, where the distance equals the two radii, 0.5 +
  // 0.5. Were detection run before the body moved, the second step would still see 1.5 and the
  // contact would come in the third.
  EXPECT_EQ(TakeLog(), Log{"zone:Enter:Ball"});
  // The world records both directions of the contact, while the log has one line because only the
  // zone carries a probe.
  ASSERT_EQ(PhysicsWorld::Get().contacts().size(), 2u);
  EXPECT_EQ(PhysicsWorld::Get().contacts()[0].step, 2);
  EXPECT_EQ(eng::testing::ContactTexts(), (Log{"Enter Zone<-Ball", "Enter Ball<-Zone"}));
}

// One scene and the log that a single step must give. setup is optional: an empty function is
// skipped, otherwise it runs after the scene is loaded and before the step.
struct CandidateCase {
  const char* name;
  const char* scene;
  std::function<void()> setup;
  Log expected;
};

TEST_F(TriggerContactTest, PairsAreCandidatesOnlyWithATriggerARigidBodyAndALayerPairTheMatrixAllows) {
  // Each row that expects an empty log has one condition missing while its shapes sit at the same
  // place, so distance can't be the reason for the silence. In the child row the offsets 10 and
  // -10 cancel, which puts the child's sphere at the zone. There the collider's own object is
  // called first, then the object with the rigid body, then the zone, which is told of the child
  // and not of the body.
  const CandidateCase cases[] = {
      {"no rigid body on either side",
       R"({"objects": [
         {"id": "A", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe", "fields": {"label": "a"}}]},
         {"id": "B", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                    {"type": "ContactProbe", "fields": {"label": "b"}}]}]})",
       {},
       Log{}},
      {"no trigger on either side",
       R"({"objects": [
         {"id": "A", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                                    {"type": "ContactProbe", "fields": {"label": "a"}}]},
         {"id": "B", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe", "fields": {"label": "b"}}]}]})",
       {},
       Log{}},
      {"collider on a child of the rigid body",
       R"({"objects": [
         {"id": "Body", "transform": {"p": [10, 0, 0]},
          "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                         {"type": "ContactProbe", "fields": {"label": "body"}}],
          "children": [{"id": "Child", "transform": {"p": [-10, 0, 0]},
                        "components": [{"type": "SphereCollider"}, {"type": "ContactProbe", "fields": {"label": "child"}}]}]},
         {"id": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                       {"type": "ContactProbe", "fields": {"label": "zone"}}]}]})",
       {},
       Log{"child:Enter:Zone", "body:Enter:Zone", "zone:Enter:Child"}},
      {"layers the matrix ignores",
       R"({"objects": [
         {"id": "A", "layer": 9, "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                                    {"type": "ContactProbe", "fields": {"label": "a"}}]},
         {"id": "B", "layer": 10, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                    {"type": "ContactProbe", "fields": {"label": "b"}}]}]})",
       [] { Physics::IgnoreLayerCollision(9, 10); }, Log{}},
      {"inactive object",
       R"({"objects": [
         {"id": "A", "active": false, "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                                    {"type": "ContactProbe", "fields": {"label": "a"}}]},
         {"id": "B", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                    {"type": "ContactProbe", "fields": {"label": "b"}}]}]})",
       {},
       Log{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContactLog().clear();
    // The rows share one world and count on Load to replace the earlier scene. A trigger B left
    // from the first row would meet the rigid body of A in the second and spoil its empty log.
    world.Load(c.scene);
    ASSERT_TRUE(world.lastLoadErrors().empty());
    // The ignored layer pair is set for 9 and 10, which no other row uses, so the order of the
    // rows doesn't matter.
    if (c.setup) c.setup();
    Step();
    EXPECT_EQ(TakeLog(), c.expected);
  }
}

TEST_F(TriggerContactTest, DisabledBehavioursAreCalledButAnObjectDeactivatedByAnEarlierCallGetsNoFurtherCalls) {
  // All three objects stand at the origin, so the player meets both zones in the same step. The
  // first probe is disabled yet still gets its call, and in it switches the player off. That is
  // why neither the probe labelled second nor anything for ZoneB appears in the log.
  world.Load(R"({"objects": [
    {"id": "Player", "components": [
       {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
       {"type": "ContactProbe", "enabled": false, "fields": {"label": "disabled", "deactivateOnEnter": true}},
       {"type": "ContactProbe", "fields": {"label": "second"}}]},
    {"id": "ZoneA", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                   {"type": "ContactProbe", "fields": {"label": "zoneA"}}]},
    {"id": "ZoneB", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                   {"type": "ContactProbe", "fields": {"label": "zoneB"}}]}
  ]})");
  Step();
  // The zone of the first pair still hears of the contact; the second pair
  // never starts because the player's object went inactive.
  EXPECT_EQ(TakeLog(), (Log{"disabled:Enter:ZoneA", "zoneA:Enter:Player"}));

  world.FindObject("Player")->SetActive(true);
  Step();
  EXPECT_EQ(TakeLog(), (Log{"disabled:Enter:ZoneA", "zoneA:Enter:Player"}))
      << "reactivation makes the pairs new; the first call switches the object off again";
}

TEST_F(TriggerContactTest, RetaggingInTheFirstCallDoesNotCancelTheOtherSidesCall) {
  world.Load(R"({"objects": [
    {"id": "Rocket", "tag": "Rocket", "components": [{"type": "SphereCollider"},
       {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"id": "Obstacle", "tag": "obs", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
       {"type": "ContactProbe", "fields": {"label": "obs"}}]}
  ]})");
  // Changes its own tag inside the call, between the two sides of one contact. The obstacle must
  // still get its call afterwards, so a pair can't be dropped because a tag changed on the way.
  struct Retagger : Behaviour {
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider* other) override {
      seen.push_back(other->tag());
      gameObject()->set_tag("Untagged");
    }
  };
  // Added by type after loading, since this local class isn't registered under a name that scene
  // data could use.
  auto* r = world.FindObject("Rocket")->AddComponent<Retagger>();
  Step();
  EXPECT_EQ(r->seen, Log{"obs"});
  EXPECT_EQ(TakeLog(), Log{"obs:Enter:Rocket"});
  EXPECT_TRUE(world.FindObject("Obstacle")->CompareTag("obs"));
  EXPECT_TRUE(world.FindObject("Rocket")->CompareTag("Untagged"));
}

// contact tells whether some sample of the bullet's path is expected to overlap the barrier.
struct SpeedCase {
  float speed;
  bool contact;
};

TEST_F(TriggerContactTest, DetectionIsDiscreteSoAFastBulletPassesAThinTrigger) {
  // Steps of 0.02 s; the trigger spans z in [-0.75, -0.25]. At 90 units/s
  // the bullet's samples are z = -1.4 and then 0.4: it never overlaps.
  for (SpeedCase c : {SpeedCase{90, false}, SpeedCase{10, true}}) {
    SCOPED_TRACE(c.speed);
    ContactLog().clear();
    world.Load(R"({"objects": [
      {"id": "Barrier", "transform": {"p": [0, 0, -0.5]},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.5]}},
                      {"type": "ContactProbe", "fields": {"label": "barrier"}}]},
      {"id": "bullet", "transform": {"p": [0, 0, -5]},
       "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}},
                      {"type": "Rigidbody", "fields": {"useGravity": false}}]}
    ]})");
    world.Find<Rigidbody>("bullet")->velocity = {0, 0, c.speed};
    // Enough frames to cover 10 units from z = -5, plus one for the fraction that the cast cuts
    // off. At 90 units/s this is 5 + 1 = 6 frames of 1.8 units each.
    world.Frames(static_cast<int>(10 / c.speed / kTriggerStep) + 1, kTriggerStep);
    // Proves that the bullet got past the barrier, so an empty log can't come from a bullet that
    // stopped early.
    EXPECT_GT(world.FindObject("bullet")->transform()->position().z, 1.f);
    EXPECT_EQ(TakeLog(), c.contact ? Log{"barrier:Enter:bullet"} : Log{});
  }
}

TEST_F(TriggerContactTest, ADestroyedColliderLeavesNoPairBehind) {
  world.Load(R"({"objects": [
    {"id": "Player", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
                                    {"type": "ContactProbe", "fields": {"label": "player"}}]},
    {"id": "Coin", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}
  ]})");
  Step();
  // The coin has no probe, so just the player's side writes a line.
  EXPECT_EQ(TakeLog(), Log{"player:Enter:Coin"});
  Object::Destroy(world.FindObject("Coin"));
  // The player still stands where the coin was, so a pair kept after the destruction could show up
  // in either of these two steps.
  Step();
  Step();
  EXPECT_EQ(TakeLog(), Log{}) << "a collider that is gone leaves no pair";
}
