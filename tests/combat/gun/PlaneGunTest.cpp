// The plane's gun: its shot interval by gun and gates, damage, the critical
// rule, firing on physics steps from a pool of bullets, and bullets that
// never pass a thin target at any speed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/gun/bullet.h"
#include "combat/gun/bulletMultiplier.h"
#include "combat/gun/planegunmanager.h"
#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/level/rings.h"

using namespace eng;

namespace {

// A gun whose muzzle looks down +z, a bullet template, the range blocker 40
// units ahead and, optionally, more objects.
std::string GunScene(const std::string& extra = "") {
  // The extra text is spliced in after the blocker, inside the objects array, so it has to be
  // empty or begin with a comma.
  return R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {
       "DefaultFireRate": 0.1, "fireRate": 0.1, "MaxFireRate": 0.05,
       "spawnBullets": {"template": "templates/bullet"}, "bulletParent": {"ref": "muzzle"}}}]},
    {"id": "muzzle", "name": "Muzzle"},
    {"id": "blocker", "name": "Blocker", "tag": "RangeBlocker", "transform": {"p": [0, 0, 40]},
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 10, 1]}},
                    {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]})" +
         extra + "]}";
}

// The scene names this file as templates/bullet, so callers add it before they load the scene. The
// two model children start inactive; a shot switches on the one whose index is the gun's number.
void AddBulletTemplate(eng::testing::World& world, float speed = 90) {
  world.AddFile("templates/bullet.tpl.json", R"({"root": {"id": "b", "name": "Bullet", "tag": "bullet",
      "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.2, 0.2, 0.2]}},
                     {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                     {"type": "bullet", "fields": {"isPlaneGunBullet": true, "moveSpeed": )" +
                                                 std::to_string(speed) + R"(}}],
      "children": [{"id": "m0", "name": "Model0", "active": false}, {"id": "m1", "name": "Model1", "active": false}]}})");
}

// Holds one world and the gun found in it. The gun is a plain pointer into the loaded scene, so a
// test that loads another scene has to look the gun up again.
struct GunFixture : ::testing::Test {
  eng::testing::World world;
  planegunmanager* gun = nullptr;
  // The template goes in before the scene that refers to it, and one frame runs before the gun is
  // looked up. A failed ASSERT here returns from Load only, not from the test that called it.
  void Load(const std::string& extra = "", float speed = 90) {
    AddBulletTemplate(world, speed);
    world.Load(GunScene(extra));
    world.Frames(1, 0.02f);
    gun = world.Find<planegunmanager>("Gun");
    ASSERT_NE(gun, nullptr);
  }
  // Adds flying and waiting bullets together, so the sum stays the same when a bullet moves from
  // one list to the other and grows when a new one is made.
  int BulletObjects() const { return static_cast<int>(gun->availableBullets.size() + gun->usedBullets.size()); }
};

}  // namespace

TEST(PlaneGunTest, TheIntervalFollowsTheGunAndTheFireRateGates) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "g", "name": "Gun", "components": [{"type": "planegunmanager",
      "fields": {"AddRateVal": 0.1, "MaxFireRate": 0.05}}]}]})");
  auto* gun = world.Find<planegunmanager>("Gun");
  // The rate in shots per second becomes an interval, 1 / 5 = 0.2 s, and the accuracy of 0.6
  // becomes 60 percent.
  gun->GetAbilities(5, 40, 3.9f, 5, 0.6f);
  EXPECT_FLOAT_EQ(gun->DefaultFireRate, 0.2f) << "fire rate 5 is a shot every 0.2 s";
  EXPECT_FLOAT_EQ(gun->fireRate, 0.2f);
  EXPECT_EQ(gun->bulletDamage, 3) << "damage is truncated";
  EXPECT_FLOAT_EQ(gun->bulletAccuracy, 60);
  EXPECT_FLOAT_EQ(gun->DefaultFireRange, 40);
  struct Step {
    int gate;  // + AddFireRate, - ReduceFireRate
    int level;
    float interval;
  };
  // The interval is worked out afresh from the level: 0.2 less 0.1 per level, held at MaxFireRate.
  // Level 2 would give 0 and is held at 0.05, yet one level down gives 0.1, not 0.05 + 0.1 = 0.15.
  // Taking 3 levels from level 1 stops at 0, which restores 0.2.
  for (Step s : {Step{+1, 1, 0.1f}, Step{+1, 2, 0.05f}, Step{-1, 1, 0.1f}, Step{-3, 0, 0.2f}, Step{+1, 1, 0.1f}}) {
    // The sign only picks the method here. Both methods are given a positive number of levels.
    if (s.gate > 0)
      gun->AddFireRate(s.gate);
    else
      gun->ReduceFireRate(-s.gate);
    EXPECT_EQ(gun->fireRateLevel, s.level) << s.gate;
    EXPECT_NEAR(gun->fireRate, s.interval, 1e-6f) << s.gate;
  }
  // New abilities keep the gate level: 1 / 4 - 0.1 x 1.
  gun->GetAbilities(4, 40, 3, 5, 0.6f);
  EXPECT_EQ(gun->fireRateLevel, 1);
  EXPECT_NEAR(gun->fireRate, 0.15f, 1e-6f);
  // The truncated damage of 3 less 5 gives -2, and adding 4 then gives 2. A floor at 0 in between
  // would have ended at 4.
  gun->ReduceFirePower(5);
  EXPECT_EQ(gun->bulletDamage, -2) << "fire power has no lower bound";
  gun->AddFirePower(4);
  EXPECT_EQ(gun->bulletDamage, 2);
}

TEST(PlaneGunTest, ACriticalHitIsARollAtOrBelowTheChance) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "g", "name": "Gun", "components": [{"type": "planegunmanager"}]}]})");
  auto* gun = world.Find<planegunmanager>("Gun");
  struct Case {
    float chance;
    int roll;
    bool critical;
  };
  for (Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{5, 5, true}, Case{5, 6, false}, Case{100, 99, true},
                 Case{-1, 0, false}}) {
    gun->bulletCriticalHit = c.chance;
    // The next random number drawn from 0 to 100 is fixed before the check, so the result depends
    // only on the chance and this roll. The roll has to be queued anew for each case.
    ASSERT_TRUE(world.random().QueueRange(0, 100, c.roll));
    EXPECT_EQ(gun->CheckCritcalHit(), c.critical) << c.chance << " / " << c.roll;
  }
  EXPECT_TRUE(gun->CheckAccuracuy());
}

TEST_F(GunFixture, ShotsLeaveOnPhysicsStepsFromAPoolThatStopsGrowing) {
  Load();
  gun->StartShooting();
  // Interval 0.1 s on steps of 0.02 s: the first shot at the first step, then
  // one every six steps (the interval rounded up to whole steps, plus one).
  std::vector<int> shotSteps;
  std::size_t fired = 0;
  for (int step = 1; step <= 19; ++step) {
    world.Frames(1, 0.02f);
    const std::size_t now = gun->usedBullets.size() + gun->availableBullets.size();
    (void)now;
    // A longer list of flying bullets means a shot only while none of them comes back. At 90 units
    // per second a bullet needs about 22 steps to the blocker 40 units ahead, so none returns
    // within these 19 steps.
    if (gun->usedBullets.size() > fired) shotSteps.push_back(step);
    fired = gun->usedBullets.size();
  }
  EXPECT_EQ(shotSteps, (std::vector<int>{1, 7, 13, 19}));
  // A bullet flies 40 units in under half a second and returns; after many
  // seconds of fire the pool holds the few bullets that are ever in flight at
  // once, each either flying or waiting.
  world.Seconds(10, 0.02f);
  // One shot every six steps is one every 0.12 s. With a flight of under 0.5 s at most five
  // bullets are out at once, so a pool that reuses its bullets stays within six.
  EXPECT_LE(BulletObjects(), 6);
  for (const auto& b : gun->usedBullets) EXPECT_TRUE(b->gameObject()->activeSelf());
  for (const auto& b : gun->availableBullets) EXPECT_FALSE(b->gameObject()->activeSelf());
  // The object count adds the sizes of both lists, so a bullet listed twice, or in both lists,
  // would make the set of distinct pointers smaller than that count.
  std::set<bullet*> distinct;
  for (const auto& b : gun->usedBullets) distinct.insert(b.get());
  for (const auto& b : gun->availableBullets) distinct.insert(b.get());
  EXPECT_EQ(static_cast<int>(distinct.size()), BulletObjects()) << "a bullet is in the pool once";
  // The second that follows is longer than the flight to the blocker, so the last bullet fired has
  // time to return before the list is checked.
  gun->StopShooting();
  world.Seconds(1, 0.02f);
  EXPECT_TRUE(gun->usedBullets.empty()) << "every bullet came back";
}

TEST_F(GunFixture, ABulletShowsTheGunsModelAndLeavesTheMuzzleDetached) {
  Load();
  // The gun's number is set before the shot because the bullet's model is checked right after
  // firing, with no frame in between.
  gun->gunNo = 1;
  gun->Shoot();
  ASSERT_EQ(gun->usedBullets.size(), 1u);
  bullet* b = gun->usedBullets[0].get();
  EXPECT_EQ(b->transform()->parent(), nullptr) << "a fired bullet flies on its own";
  EXPECT_FALSE(b->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(b->transform()->GetChild(1)->gameObject()->activeSelf()) << "model child 1 for gun 1";
  // The first frame after the shot leaves the bullet in place, so something that touches the
  // muzzle can be hit before the bullet moves away. The second frame moves it 90 x 0.02 = 1.8
  // units.
  world.Frames(1, 0.02f);
  EXPECT_EQ(b->transform()->position().z, 0) << "it waits until a contact step has seen it at the muzzle";
  world.Frames(1, 0.02f);
  EXPECT_NEAR(b->transform()->position().z, 90 * 0.02f, 1e-4f) << "then 90 units per second along its forward axis";
}

TEST_F(GunFixture, ABulletOnAnAddOnPlaysOneHitEffectAndReturnsOnce) {
  // The effect template and the asset that refers to it are added before the scene that names the
  // asset is loaded.
  world.AddFile("templates/hitfx.tpl.json",
                R"({"root": {"id": "fx", "name": "Hit", "components": [{"type": "ParticleSystem"}]}})");
  world.AddFile("assets/hits.asset.json", R"({"type": "HitParticlesConfig", "fields": {"Entries": [
      {"ParticlePrefab": {"template": "templates/hitfx"}, "ZOffset": -0.5, "Scale": 2}]}})");
  Load(R"(, {"id": "addon", "name": "Addon", "tag": "addons", "transform": {"p": [0, 0, 10]},
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.1]}}]})");
  gun->_hitParticlesConfig = eng::Ref<HitParticlesConfig>(nullptr);
  world.Load(GunScene(R"(, {"id": "addon", "name": "Addon", "tag": "addons", "transform": {"p": [0, 0, 10]},
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.1]}}]})"));
  // The scene again, now with the hit effect asset on the gun.
  world.Load(R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {
       "spawnBullets": {"template": "templates/bullet"}, "bulletParent": {"ref": "muzzle"},
       "_hitParticlesConfig": {"asset": "assets/hits"}, "_legacyHitParticlesConfig": {"asset": "assets/hits"}}}]},
    {"id": "muzzle", "name": "Muzzle"},
    {"id": "addon", "name": "Addon", "tag": "addons", "transform": {"p": [0, 0, 10]},
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.1]}}]}]})");
  world.Frames(1, 0.02f);
  // The pointer stored by the fixture came from an earlier load, so the gun is looked up again in
  // the scene loaded last.
  gun = world.Find<planegunmanager>("Gun");
  // Both config fields name the same asset with one entry, so one effect is made whichever of the
  // two configs the feedback switch selects.
  ASSERT_EQ(gun->_spawnedHitParticles.size(), 1u);
  ParticleSystem* fx = gun->currentHitParticle.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->gameObject()->name(), "Hit_Runtime");
  gun->Shoot();
  bullet* b = gun->usedBullets[0].get();
  // Half a second is 45 units of flight at speed 90, far beyond the add-on at 10. The scene loaded
  // last has no range blocker, so the add-on is what the bullet meets on its way.
  world.Seconds(0.5f, 0.02f);
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "the add-on stops the bullet";
  EXPECT_TRUE(fx->isPlaying());
  // The bullet keeps the place where it ended while it waits in the pool, so the effect's position
  // can still be compared with it. The offset of -0.5 puts the effect on the near side of the hit.
  EXPECT_NEAR(fx->transform()->position().z, b->transform()->position().z - 0.5f, 1e-4f) << "pushed by ZOffset";
  EXPECT_EQ(fx->transform()->localScale(), Vec3(2, 2, 2));
  EXPECT_TRUE(gun->usedBullets.empty());
  ASSERT_EQ(gun->availableBullets.size(), 1u);
  // The bullet is already back in the pool here. A second entry would let two later shots take the
  // same object.
  b->DisableBullet();
  EXPECT_EQ(gun->availableBullets.size(), 1u) << "ending a bullet twice returns it once";
}

// At any speed, every bullet fired at a gate of 0.1 units is seen by it: the
// bullet moves by its transform, so its contacts are tested over the whole
// path of each physics step.
TEST(PlaneGunTest, ABulletAtFullSpeedNeverPassesAThinGate) {
  // With steps of 0.02 s these speeds travel 1.8, 8 and 30 units per step. Against a gate 0.1
  // units thick, a test of the end positions alone would nearly always miss it. Each speed gets a
  // world of its own, so gate and pool start fresh.
  for (float speed : {90.f, 400.f, 1500.f}) {
    eng::testing::World world;
    AddBulletTemplate(world, speed);
    // The range blocker stands 40 units ahead: beyond a step's travel from the
    // gate at every speed tested.
    world.Load(GunScene(R"(, {"id": "gate", "name": "Gate", "tag": "shootablerings", "transform": {"p": [0, 0, 8.37]},
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 0.1]}},
                       {"type": "rings"}]})"));
    world.Frames(1, 0.02f);
    auto* gun = world.Find<planegunmanager>("Gun");
    auto* gate = world.Find<rings>("Gate");
    gate->isShootable = true;  // a power gate: every hit steps it once
    // The gate starts at 1 and each hit adds 10, so 40 shots should leave it at 401.
    gate->SetMethod(rings::action::add, 1, 0, nullptr, 0, false, 0);
    int shots = 0;
    for (int i = 0; i < 40; ++i) {
      // Each shot from a slightly different depth, so the gate falls at every
      // point of a step's travel.
      world.Find<GameObject>("Muzzle")->transform()->set_position(Vec3(0, 0, 0.173f * static_cast<float>(i % 7)));
      gun->Shoot();
      ++shots;
      world.Frames(3, 0.02f);
    }
    // At 90 units per second a bullet needs about five steps to the gate, but shots are only three
    // frames apart. The last ones are still flying when the loop ends, and this second lets them
    // arrive.
    world.Seconds(1, 0.02f);
    // Equality catches both errors: a bullet that slips through makes the count too small, and one
    // that registers twice makes it too large.
    EXPECT_EQ(gate->_upgradeCount, shots) << "speed " << speed;
    EXPECT_EQ(gate->rockVal, 1 + 10 * shots) << "speed " << speed << ": a power gate steps by 10";
    EXPECT_TRUE(gun->usedBullets.empty()) << "every bullet ended on the gate";
  }
}

TEST(PlaneGunTest, AMultiplierFiresABulletPerHitAndPunchesOnceWithinItsShake) {
  eng::testing::World world;
  // A speed of 0 keeps the made bullets at the spawn point, where they can be counted as its
  // children.
  world.AddFile("templates/multi.tpl.json", R"({"root": {"id": "b", "name": "Multi", "tag": "multibullet",
      "components": [{"type": "bullet", "fields": {"isPlaneGunBullet": true, "isMultiBullet": true, "moveSpeed": 0}}]}})");
  world.Load(R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager"}]},
    {"id": "m", "name": "Multiplier", "components": [{"type": "bulletMultiplier", "fields": {
       "spawnBullets": {"template": "templates/multi"}, "bulletParent": {"ref": "spawn"}, "planeGm": {"ref": "gun#planegunmanager"}}}],
     "children": [{"id": "spawn", "name": "Spawn", "transform": {"p": [0, 0, 1]}}]},
    {"id": "shot", "name": "Shot", "tag": "bullet", "components": [{"type": "BoxCollider"}]},
    {"id": "stack", "name": "Stack", "tag": "Player", "components": [{"type": "BoxCollider"}]}]})");
  world.Frames(1);
  auto* m = world.Find<bulletMultiplier>("Multiplier");
  auto* shot = world.Find<Collider>("Shot");
  // The trigger is called directly, so no colliders need to overlap. The three hits come 0.05 s
  // apart, which keeps all of them within the 0.3 s shake of the first.
  for (int i = 0; i < 3; ++i) {
    m->OnTriggerEnter(shot);
    world.Seconds(0.05f);
  }
  EXPECT_EQ(world.Find<GameObject>("Spawn")->transform()->parent(), nullptr) << "the spawn point is detached once";
  auto made = world.Find<GameObject>("Spawn")->transform();
  ASSERT_EQ(made->childCount(), 3) << "three extra bullets";
  for (int i = 0; i < 3; ++i) {
    bullet* b = made->GetChild(i)->gameObject()->GetComponent<bullet>();
    EXPECT_EQ(b->planegM.get(), world.Find<planegunmanager>("Gun")) << "the multiplier's bullets take its gun";
  }
  EXPECT_TRUE(m->isShake);
  // Kill returns the number of tweens it ended on the multiplier, so a punch started by each hit
  // would give 3. The call also removes the punch, so anything read about the running shake has to
  // come before it.
  EXPECT_EQ(tw::Kill(m->transform()), 1) << "one punch for three hits within 0.3 s";
  made->GetChild(0)->gameObject()->GetComponent<bullet>()->DisableBullet();
  EXPECT_EQ(m->availableBullets.size(), 1u) << "a multiplier bullet returns to the multiplier";
  // The collider's tag decides what a contact does: the Player tag collects the multiplier, while
  // the bullet tag fires one more bullet as long as it has not been collected.
  m->OnTriggerEnter(world.Find<Collider>("Stack"));
  EXPECT_TRUE(m->isDOne) << "collected by the stack";
  m->OnTriggerEnter(shot);
  EXPECT_EQ(made->childCount(), 3) << "a collected multiplier fires no more";
}

TEST(PlaneGunTest, WithoutEnhancedFeedbacksTheLegacyEffectsServeAndAMissingOneIsWarned) {
  struct Case {
    bool enhanced, legacyHit;
    std::string hitAsset;
    std::vector<std::string> warnings;
  };
  const std::string noHit =
      "planegunmanager: EnhancedFeedbacks disabled but Legacy Hit Particles Config is not assigned.";
  const std::string noExplode =
      "planegunmanager: EnhancedFeedbacks disabled but Legacy Explode Config is not assigned.";
  // The enhanced case keeps its own config and warns of nothing. With the switch off, an assigned
  // legacy hit config replaces it, and a missing one leaves the first config in use with a
  // warning. No case assigns a legacy explode config, so both disabled cases warn about it, and
  // that warning comes first.
  for (const Case& c : {Case{true, true, "hits", {}}, Case{false, true, "legacy", {noExplode}},
                        Case{false, false, "hits", {noExplode, noHit}}}) {
    eng::testing::World world;
    world.AddFile("templates/fx.tpl.json",
                  R"({"root": {"id": "fx", "name": "Fx", "components": [{"type": "ParticleSystem"}]}})");
    // Both assets have the same content, so only the asset path shows which config the gun ended
    // up with.
    for (const char* name : {"hits", "legacy"})
      world.AddFile(
          std::string("assets/") + name + ".asset.json",
          R"({"type": "HitParticlesConfig", "fields": {"Entries": [{"ParticlePrefab": {"template": "templates/fx"}}]}})");
    // The switch is set before the scene is loaded, as the choice of config and the warnings are
    // checked after a single frame.
    EnhancedFeedbacks::SetForceEnabled(c.enhanced);
    world.Load(
        std::string(R"({"objects": [{"id": "g", "name": "Gun", "components": [{"type": "planegunmanager", "fields": {
        "_hitParticlesConfig": {"asset": "assets/hits"})") +
        (c.legacyHit ? R"(, "_legacyHitParticlesConfig": {"asset": "assets/legacy"})" : "") + "}}]}]}");
    world.Frames(1);
    auto* gun = world.Find<planegunmanager>("Gun");
    EXPECT_EQ(gun->_hitParticlesConfig->assetPath(), c.hitAsset) << c.enhanced << c.legacyHit;
    std::vector<std::string> warned;
    // Only messages that begin with the gun's prefix are kept, so warnings from other parts of the
    // engine cannot upset the comparison. Their order is kept and compared too.
    for (const std::string& w : world.LogTexts(LogType::Warning))
      if (w.rfind("planegunmanager:", 0) == 0) warned.push_back(w);
    EXPECT_EQ(warned, c.warnings) << c.enhanced << c.legacyHit;
    ASSERT_NE(gun->currentHitParticle.get(), nullptr) << "one effect made per entry";
    EXPECT_EQ(gun->currentHitParticle->gameObject()->name(), "Fx_Runtime");
    // The forced value belongs to the switch and not to the world, so it would carry over into
    // later cases and tests if it were not cleared.
    EnhancedFeedbacks::SetForceEnabled(std::nullopt);
  }
}
