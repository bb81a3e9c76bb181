// Gate barriers: health from the level record, wear by bullets, debris in
// proportion or per hit, the steel gate's handle, bouncing the stack, the
// gate behind coming back on, and the floating health bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/gun/planegunmanager.h"
#include "engine/testing/World.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/hud/BarFill.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/obstacles/ringaddon.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// Builds a barrier whose breakable model holds `pieces` bodies, Piece0 upwards. The same loop
// fills two JSON arrays, the references for `rbs` and the children under Broken, so both have the
// same length and order. The comma goes before each entry but the first, so 0 pieces gives two
// empty arrays and still valid JSON.
std::string BarrierTemplate(int pieces, bool steel) {
  std::string list, children;
  for (int i = 0; i < pieces; ++i) {
    // The reference names the Rigidbody on the piece, not the piece itself. The id p0 here must
    // match the child's id in the next string, or the reference points at nothing.
    list += std::string(i ? ", " : "") + R"({"ref": "p)" + std::to_string(i) + R"(#Rigidbody"})";
    // Pieces start kinematic, which is the mark Knocked() reads: a piece counts as knocked off
    // once its body is no longer kinematic.
    children += std::string(i ? ", " : "") + R"({"id": "p)" + std::to_string(i) + R"(", "name": "Piece)" +
                std::to_string(i) + R"(", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]})";
  }
  // Whole starts active and Broken inactive, so a test can see the swap from one model to the
  // other. The root's own trigger box is also `myCollider`, the one that has to be off once the
  // barrier breaks.
  return R"({"root": {"id": "a", "name": "Barrier", "tag": "addons",
    "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                   {"type": "ringaddon", "fields": {"isSteelGate": )" +
         std::string(steel ? "true" : "false") + R"(, "rbs": [)" + list + R"(],
       "wholeObj": {"ref": "whole"}, "rbObj": {"ref": "broken"}, "myCollider": {"ref": "a#BoxCollider"},
       "gateHandleObj": {"ref": "handle"}, "healthBarpos": {"ref": "bar"}}}],
    "children": [{"id": "whole", "name": "Whole"}, {"id": "handle", "name": "Handle"}, {"id": "bar", "name": "BarPos"},
                 {"id": "broken", "name": "Broken", "active": false, "children": [)" +
         children + "]}]}}";
}

// Holds one barrier scene and the actors that touch it. Tests call OnTriggerEnter with these
// colliders directly, so no contact depends on where the objects stand or on the physics step.
struct BarrierFixture : ::testing::Test {
  eng::testing::World world;
  planegunmanager* gun = nullptr;
  PlaneHealthShow* bar = nullptr;
  Collider* gate = nullptr;
  Collider* shot = nullptr;
  Collider* multiShot = nullptr;
  Collider* player = nullptr;
  newrocketContrlr* stack = nullptr;

  // The forced switch is static and outlives the fixture, so it is cleared here. Otherwise the
  // legacy debris test would leave its setting to whichever test runs next.
  void TearDown() override { EnhancedFeedbacks::SetForceEnabled(std::nullopt); }

  // Loads the scene and spawns one barrier in front of the disabled gate collider. The switch and
  // the template come before the load, and the gun's damage is set before the last frame, because
  // the barrier copies that damage when it starts. A test may call this more than once, so the
  // pointers are looked up again each time.
  ringaddon* Make(int pieces, bool steel, int recordHealth, int damage, bool proportional = true) {
    EnhancedFeedbacks::SetForceEnabled(proportional);
    world.AddFile("templates/barrier.tpl.json", BarrierTemplate(pieces, steel));
    world.Load(R"({"objects": [
      {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {"gateHshow": {"ref": "bar#PlaneHealthShow"}}}]},
      {"id": "bar", "name": "GateBar", "active": false, "transform": {"s": [2, 2, 2]},
       "components": [{"type": "PlaneHealthShow", "fields": {"isRingBar": true, "Filler": {"ref": "fill#Image"}}}],
       "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Image"}]}]},
      {"id": "om", "name": "Obs", "components": [{"type": "ObsManager", "fields": {"ringAddOns": [{"template": "templates/barrier"}]}}]},
      {"id": "gate", "name": "Gate", "components": [{"type": "BoxCollider", "enabled": false, "fields": {"isTrigger": true}}]},
      {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {"moveSpeed": 20}}],
       "children": [{"id": "mp", "name": "MP", "tag": "Player", "components": [{"type": "BoxCollider"}]}]},
      {"id": "b", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]},
      {"id": "mb", "name": "MultiShot", "tag": "multibullet", "components": [{"type": "BoxCollider"}]}]})");
    world.Frames(1);
    // ADD_FAILURE is used instead of an ASSERT because gtest's fatal assertions need a function
    // that returns void, and this one returns the barrier.
    for (const auto& e : world.lastLoadErrors()) ADD_FAILURE() << e;
    gun = world.Find<planegunmanager>("Gun");
    gun->bulletDamage = damage;
    bar = world.Find<PlaneHealthShow>("GateBar");
    gate = world.Find<Collider>("Gate");
    shot = world.Find<Collider>("Shot");
    multiShot = world.Find<Collider>("MultiShot");
    player = world.Find<Collider>("MP");
    stack = world.Find<newrocketContrlr>("Stack");
    ringaddon* made = world.Find<ObsManager>("Obs")->SpawnRingAddOns(0, recordHealth, gate->transform(), gate);
    if (!made) ADD_FAILURE() << ::testing::PrintToString(world.LogTexts());
    world.Frames(1);  // the barrier's start takes the gun's damage
    return made;
  }
  // Gives the total knocked off so far, not the number from the last hit. It looks pieces up by
  // name from Piece0 to Piece63 and skips names that are not there, so a template with more than
  // 64 pieces would be undercounted.
  int Knocked(ringaddon* a) const {
    int n = 0;
    for (int i = 0; i < 64; ++i)
      if (auto* p = world.Find<Rigidbody>("Piece" + std::to_string(i)); p && !p->isKinematic) ++n;
    (void)a;
    return n;
  }
};

}  // namespace

// With a record health of 1 the barrier has 100. A bullet takes 10, so the tenth breaks it; a
// multi-bullet takes double, 20, so the fifth does. Checking isDone after each hit also catches a
// barrier that breaks too early.
TEST_F(BarrierFixture, AHealthOfOneBreaksOnTheTenthBulletOrTheFifthMultiBullet) {
  for (bool multi : {false, true}) {
    ringaddon* a = Make(0, false, 1, 10);
    EXPECT_EQ(a->health, 100) << "the record's health times 100";
    EXPECT_EQ(a->doubleDamage, 20);
    const int needed = multi ? 5 : 10;
    for (int i = 1; i <= needed; ++i) {
      EXPECT_FALSE(gate->enabled()) << "the gate stays blocked while the barrier stands";
      a->OnTriggerEnter(multi ? multiShot : shot);
      EXPECT_EQ(a->isDone, i == needed) << i;
    }
    EXPECT_TRUE(gate->enabled()) << "the gate behind can be taken";
    EXPECT_FALSE(a->myCollider->enabled()) << "nor does the barrier stop anything";
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the bar hides when its barrier breaks";
    // The handlers are called straight on the broken barrier, so it is its own done state that
    // must turn them away, not the disabled collider. A further bullet would take health below 0,
    // and a bounce would make the speed -20.
    a->OnTriggerEnter(shot);
    a->OnTriggerEnter(player);
    EXPECT_EQ(a->health, 0) << "a broken barrier ignores bullets";
    EXPECT_EQ(stack->moveSpeed, 20) << "and the stack";
  }
}

// The fire power is added after Make() has run the barrier's start, so the hit still takes the 10
// copied there: 100 - 10 = 90.
TEST_F(BarrierFixture, TheBarrierKeepsTheGunDamageOfItsStart) {
  ringaddon* a = Make(0, false, 1, 10);
  gun->AddFirePower(40);
  a->OnTriggerEnter(shot);
  EXPECT_EQ(a->health, 90);
}

TEST_F(BarrierFixture, ProportionalDebrisFollowsTheHealthLost) {
  ringaddon* a = Make(12, false, 1, 30);
  a->OnTriggerEnter(shot);
  EXPECT_FALSE(world.Find<GameObject>("Whole")->activeSelf()) << "the first hit swaps in the breakable model";
  EXPECT_TRUE(world.Find<GameObject>("Broken")->activeSelf());
  // Each entry is a running total, so the list rises to all 12 pieces instead of showing 3, 4, 3
  // and 2 per hit.
  std::vector<int> knocked{Knocked(a)};
  for (int i = 0; i < 3; ++i) {
    a->OnTriggerEnter(shot);
    knocked.push_back(Knocked(a));
  }
  // 70, 40, 10 left: floor(3.6) = 3, floor(7.2) = 7, floor(10.8) = 10; the
  // fourth hit breaks it and blows the last two away with it.
  EXPECT_EQ(knocked, (std::vector<int>{3, 7, 10, 12}));
  EXPECT_TRUE(a->isDone);
  EXPECT_EQ(a->transform()->parent(), nullptr) << "the broken barrier is detached";
  world.Seconds(1.1f);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "and hidden a second later";
}

// With the proportional switch off, a hit frees a fixed number of pieces whatever its damage. Ten
// pieces at four a hit give 4, then 8, then the last two. By then three hits of 10 have left 70
// health, so the barrier still stands with no pieces to lose.
TEST_F(BarrierFixture, LegacyDebrisKnocksAThirdOffPerHit) {
  ringaddon* a = Make(10, false, 1, 10, false);
  EXPECT_EQ(a->_legacyBreakNo, 4) << "ceil(10 / 3)";
  std::vector<int> knocked;
  for (int i = 0; i < 3; ++i) {
    a->OnTriggerEnter(shot);
    knocked.push_back(Knocked(a));
  }
  EXPECT_EQ(knocked, (std::vector<int>{4, 8, 10}));
  EXPECT_FALSE(a->isDone) << "the pieces are gone before the health";
}

// Damage 50 against 100 health makes the first shot a plain hit and the second the breaking one,
// with the two bounces in between.
TEST_F(BarrierFixture, ASteelGateTurnsItsHandleAndBouncesTheStackEveryTime) {
  ringaddon* a = Make(4, true, 1, 50);
  a->OnTriggerEnter(shot);
  EXPECT_TRUE(world.Find<GameObject>("Whole")->activeSelf()) << "a steel gate keeps its model";
  EXPECT_EQ(a->rotVal, -90);
  world.Seconds(0.4f);
  // The turn is animated, so it is read after 0.4 s. An angle of -90 reads back as 270 because
  // Euler angles come back as positive degrees.
  EXPECT_NEAR(world.Find<GameObject>("Handle")->transform()->localEulerAngles().x, 270, 0.5f);
  a->OnTriggerEnter(player);
  a->OnTriggerEnter(player);
  EXPECT_EQ(stack->moveSpeed, 20) << "bounced twice: reversed and reversed again";
  a->OnTriggerEnter(shot);
  EXPECT_TRUE(a->isDone);
  EXPECT_EQ(Knocked(a), 4) << "breaking blows every piece away";
}

// A second bounce would turn -20 back into 20, so the unchanged -20 proves that the second contact
// did nothing.
TEST_F(BarrierFixture, AWoodenBarrierBouncesTheStackOnce) {
  ringaddon* a = Make(0, false, 3, 10);
  EXPECT_EQ(a->health, 300) << "the record's default 3";
  a->OnTriggerEnter(player);
  EXPECT_EQ(stack->moveSpeed, -20) << "the stack is reversed";
  a->OnTriggerEnter(player);
  EXPECT_EQ(stack->moveSpeed, -20) << "only once";
}

// Damage 25 takes the health from 100 to 75 and then 50. The first hit must set the fill directly,
// since the bar has just appeared and has no earlier value of this barrier to move from. The
// second leaves 0.75 in place until the tween has run.
TEST_F(BarrierFixture, TheBarAttachesAtOnceAndThenFollowsTheHits) {
  ringaddon* a = Make(0, false, 1, 25);
  a->OnTriggerEnter(shot);
  ASSERT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->transform()->parent(), a->transform());
  EXPECT_FLOAT_EQ(bar->Filler->fillAmount, 0.75f) << "set at once on the first hit";
  EXPECT_EQ(bar->transform()->localScale(), Vec3(2, 2, 2)) << "the barrier bar takes its start scale";
  a->OnTriggerEnter(shot);
  EXPECT_FLOAT_EQ(bar->Filler->fillAmount, 0.75f) << "later hits tween the fill";
  world.Seconds(0.3f);
  EXPECT_FLOAT_EQ(bar->Filler->fillAmount, 0.5f);
}

TEST(PlaneHealthShowTest, AnEmptyMaximumShowsAnEmptyBar) {
  struct Case {
    float value, maximum, fill;
  };
  // The bar's fill goes through the bars' shared rule: clamped to 0..1, empty
  // for a maximum of 0 or a value that is not a number.
  for (Case c : {Case{3, 4, 0.75f}, Case{0, 0, 0}, Case{5, 0, 0}, Case{-2, 0, 0}, Case{NAN, 5, 0}, Case{5, NAN, 0},
                 Case{-1, 5, 0}}) {
    // Without the rule, 0 / 0 would give a value that is not a number and 5 / 0 infinity, which a
    // clamp alone would turn into a full bar. The case -1 / 5 gives -0.2 and is clamped to 0.
    EXPECT_FLOAT_EQ(BarFill::Ratio(c.value, c.maximum), c.fill) << c.value << " / " << c.maximum;
  }
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "bar", "name": "Bar", "components": [{"type": "PlaneHealthShow",
      "fields": {"Filler": {"ref": "fill#Image"}}}], "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Image"}]}]},
      {"id": "t", "name": "Target"}]})");
  world.Frames(1);
  auto* bar = world.Find<PlaneHealthShow>("Bar");
  // The same empty maximum goes through the component itself, to show that it uses the shared rule
  // and does not divide on its own.
  bar->SetDroneFiller(0, 0, Vec3(1, 2, 3), true, world.Find<GameObject>("Target")->transform(), "Target");
  EXPECT_FALSE(std::isnan(bar->Filler->fillAmount));
  EXPECT_EQ(bar->Filler->fillAmount, 0);
  EXPECT_EQ(bar->transform()->position(), Vec3(1, 2, 3));
}
