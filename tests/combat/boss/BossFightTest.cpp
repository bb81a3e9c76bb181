// The boss fight: the boss's health at the fight, bullets and shot-down
// objects against it, its death winning the level, the thrown objects'
// health and speed, and the plane's boss-fight health failing the level.
#include <gtest/gtest.h>

#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/fight/Boss.h"
#include "combat/boss/fight/throwobjects.h"
#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// The rocks start inactive with their component disabled, so nothing moves until the boss throws
// one. The bullet and the plane sit at height 50, far from the boss and the rocks, so physics
// makes no contact of its own and the hits come from the tests' direct calls. The boss has three
// objects to throw, enough for the three hits that fail the plane.
constexpr const char* kFight = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isBaseLevel": true,
    "UI": {"ref": "hud#IngameUI"}, "sC": {"ref": "gun#ShooterCntrl"}}}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"}}}]},
  {"id": "ai", "name": "AI", "components": [{"type": "AIManager"}]},
  {"id": "gun", "name": "Gun", "components": [{"type": "ShooterCntrl"}]},
  {"id": "target", "name": "PlaneTarget", "transform": {"p": [0, 0, -10]}},
  {"id": "boss", "name": "Boss", "transform": {"p": [0, 0, 20]},
   "components": [{"type": "Boss", "fields": {"isKong": true, "tO": [{"ref": "rock0"}, {"ref": "rock1"}, {"ref": "rock2"}],
     "rotParent": {"ref": "inFlight"}, "bossKillTime": 2}}]},
  {"id": "inFlight", "name": "InFlight"},
  {"id": "rocks", "name": "Rocks", "children": [
    {"id": "rock0", "name": "Rock0", "active": false, "tag": "obs", "transform": {"p": [0, 0, 18]},
     "components": [{"type": "throwobjects", "enabled": false, "fields": {"playerPos": {"ref": "target"}}}]},
    {"id": "rock1", "name": "Rock1", "active": false, "tag": "obs", "transform": {"p": [0, 0, 18]},
     "components": [{"type": "throwobjects", "enabled": false, "fields": {"playerPos": {"ref": "target"}}}]},
    {"id": "rock2", "name": "Rock2", "active": false, "tag": "obs", "transform": {"p": [0, 0, 18]},
     "components": [{"type": "throwobjects", "enabled": false, "fields": {"playerPos": {"ref": "target"}}}]}]},
  {"id": "bullet", "name": "Bullet", "tag": "bullet", "transform": {"p": [0, 50, 0]},
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]},
  {"id": "plane", "name": "Plane", "tag": "Player", "transform": {"p": [0, 50, -10]},
   "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}}]}
]})";

// The pointers belong to the world and are valid as long as it is. They are looked up after one
// frame, when the components have started. A failed assertion in SetUp keeps the test body from
// running with a null pointer.
struct FightWorld : ::testing::Test {
  eng::testing::World world;
  Boss* boss = nullptr;
  ShooterCntrl* gun = nullptr;
  IngameUI* hud = nullptr;
  Collider* shot = nullptr;
  Collider* plane = nullptr;
  void SetUp() override {
    world.Load(kFight);
    world.Frames(1);
    boss = world.Find<Boss>("Boss");
    gun = world.Find<ShooterCntrl>("Gun");
    hud = world.Find<IngameUI>("HUD");
    shot = world.Find<Collider>("Bullet");
    plane = world.Find<Collider>("Plane");
    ASSERT_TRUE(boss && gun && hud && shot && plane);
  }
  // The intro, the start gate and the second before the fight proper.
  void StartFight() {
    boss->StartFight();
    // The waits are a little longer than the phases they cover, so that rounding over many frames
    // cannot leave the fight one frame short of its start.
    world.Seconds(4.6f);
    boss->PlayBossFIghtButton();
    world.Seconds(1.05f);
  }
  // A hit switches the bullet off, so it is switched on again before each one. The handler is
  // called directly, which makes the number of hits exact and independent of positions and frame
  // times.
  void Shoot(int n, Behaviour* at) {
    for (int i = 0; i < n; ++i) {
      shot->gameObject()->SetActive(true);
      at->OnTriggerEnter(shot);
    }
  }
  throwobjects* ThrowNext() {
    boss->CollectRocket();
    // The object is taken before Throw, so the result does not depend on what Throw leaves in
    // throwObj. With nothing collected the result is null.
    eng::Transform* held = boss->throwObj.get();
    boss->Throw();
    return held ? held->gameObject()->GetComponent<throwobjects>() : nullptr;
  }
};

}  // namespace

TEST_F(FightWorld, TheBossFightsWithSeventyPercentOfItsHealthAndIgnoresBulletsBeforeTheFight) {
  boss->StartFight();
  // This is 70 percent of 50, and totalHealth is lowered with it, so the fight begins with a full
  // share of health.
  EXPECT_FLOAT_EQ(boss->health, 35);
  EXPECT_FLOAT_EQ(boss->totalHealth, 35);
  EXPECT_TRUE(gun->bossFight);
  EXPECT_FALSE(gun->canshoot) << "the intro holds the gun";
  Shoot(3, boss);
  EXPECT_FLOAT_EQ(boss->health, 35) << "bullets during the intro do not hurt";
  // The steps of StartFight are written out here because the checks above need the state between
  // the intro and the fight.
  world.Seconds(4.6f);
  boss->PlayBossFIghtButton();
  world.Seconds(1.05f);
  EXPECT_TRUE(boss->canFight);
  EXPECT_TRUE(gun->canshoot);
  Shoot(15, boss);
  // Each bullet takes one point: 35 - 15 = 20.
  EXPECT_FLOAT_EQ(boss->health, 20);
  EXPECT_FALSE(shot->gameObject()->activeSelf()) << "the boss stops the bullet";
}

TEST_F(FightWorld, AThrownObjectAbsorbsFiveBulletsAndFallsToTheSixthTakingTwentyFromTheBoss) {
  StartFight();
  throwobjects* rock = ThrowNext();
  ASSERT_NE(rock, nullptr);
  EXPECT_TRUE(rock->gameObject()->activeSelf());
  // Five hits leave the object up and the boss unhurt. The sixth brings it down and costs the boss
  // 20 at once, 35 - 20 = 15.
  Shoot(5, rock);
  EXPECT_TRUE(rock->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(boss->health, 35);
  Shoot(1, rock);
  EXPECT_FALSE(rock->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(boss->health, 15);
  // Fourteen bullets leave the boss one point, so the win cannot come early and the next bullet is
  // the deciding one.
  Shoot(14, boss);
  EXPECT_FALSE(hud->isEnd);
  Shoot(1, boss);
  world.Frames(1);
  EXPECT_TRUE(boss->isDead);
  EXPECT_FALSE(gun->canshoot);
  // 1 s, then 0.5 s of game time at a third of the speed, then 2 s.
  world.Seconds(3);
  // Half a second at a third of the speed lasts 1.5 s, so the whole death takes about 1 + 1.5 + 2
  // = 4.5 s. The first check at 3 s falls before the end and the second at 6 s after it.
  EXPECT_FALSE(hud->isEnd) << "the death plays first";
  world.Seconds(3);
  EXPECT_TRUE(hud->isEnd);
  EXPECT_TRUE(hud->isLastWin);
  // The slow motion must be undone by the end, because the time scale is shared by everything that
  // runs on game time.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(FightWorld, ThePlaneSurvivesTwoHitsAndFailsTheLevelOnTheThird) {
  StartFight();
  // Each hit takes 35 from 100: 65, 30, then -5. The health is not held at 0, so code that reads
  // it must accept a negative value. An object that hits the plane is used up like one that was
  // shot down.
  for (int expected : {65, 30}) {
    throwobjects* rock = ThrowNext();
    rock->OnTriggerEnter(plane);
    EXPECT_EQ(gun->bossPlaneHealth, expected);
    EXPECT_FALSE(rock->gameObject()->activeSelf());
    EXPECT_FALSE(hud->isEnd);
  }
  ThrowNext()->OnTriggerEnter(plane);
  EXPECT_EQ(gun->bossPlaneHealth, -5);
  EXPECT_TRUE(gun->isDead);
  EXPECT_TRUE(hud->isEnd);
  EXPECT_FALSE(hud->isLastWin);
  EXPECT_FLOAT_EQ(boss->health, 35) << "the object that fails the plane does not hurt the boss";
  // Hurt works on planeHealth, a separate count from the bossPlaneHealth that the thrown objects
  // lower. It still subtracts after death, but the plane stays dead.
  const float health = gun->planeHealth;
  gun->Hurt(100, nullptr);
  EXPECT_FLOAT_EQ(gun->planeHealth, health - 100);
  EXPECT_TRUE(gun->isDead) << "a second hurt changes nothing more";
}

TEST_F(FightWorld, ObjectsSlowAfterASecondAndOnTheFirstBossLevelNeverHarmThePlane) {
  StartFight();
  throwobjects* rock = ThrowNext();
  EXPECT_FLOAT_EQ(rock->speed, 15);
  world.Seconds(1.05f);
  EXPECT_FLOAT_EQ(rock->speed, 7);
  // Level 4 is the first boss level. There a thrown object slows to 2 instead of 7 and still
  // vanishes on contact, but takes nothing from the plane.
  hud->levelNoPref = 4;
  throwobjects* gentle = ThrowNext();
  world.Seconds(1.05f);
  EXPECT_FLOAT_EQ(gentle->speed, 2);
  gentle->OnTriggerEnter(plane);
  EXPECT_FALSE(gentle->gameObject()->activeSelf());
  EXPECT_EQ(gun->bossPlaneHealth, 100);
}

TEST_F(FightWorld, TheFirstThrowComesOneToThreeSecondsIntoTheFightThenEverySevenToEight) {
  boss->StartFight();
  // The first wait is random between 1 and 3 s, so only its bounds can be checked. The drawn value
  // is kept to time the rest of the test.
  EXPECT_GE(boss->throwTimer, 1);
  EXPECT_LE(boss->throwTimer, 3.1f);
  const float first = boss->throwTimer;
  world.Seconds(4.6f);
  EXPECT_FLOAT_EQ(boss->throwTimer, first) << "the timer waits for the fight proper";
  boss->PlayBossFIghtButton();
  // One second passes before the fight proper, and then the first wait runs out. The timer has
  // just been drawn again, between 7 and 8, and may have counted down for a few frames, hence the
  // margin of 0.1 below.
  world.Seconds(1.05f + first);
  EXPECT_GE(boss->throwTimer, 7 - 0.1f);
  EXPECT_LE(boss->throwTimer, 8.1f);
}

namespace {

// The boss reaches the stage through the shop manager's sO and the two lights through the game
// manager, so the scene holds just these objects. The sun starts unrotated and the win light is
// turned, so that equal rotations afterwards prove a copy.
TEST(BossResetToBomb, HidesThePreviewStagesUnlockMarkAndRestoresTheWinLight) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {
      "DirectionLight": {"ref": "sun"}, "finalLightRot": {"ref": "sunWin"}}}]},
    {"id": "sun", "name": "Sun"},
    {"id": "sunWin", "name": "SunWin", "transform": {"r": [30, 60, 0]}},
    {"id": "stage", "name": "Stage", "components": [{"type": "shopObj", "fields": {"UnlockObj": {"ref": "unlocked"}}}],
     "children": [{"id": "unlocked", "name": "Unlocked"}]},
    {"id": "shop", "name": "Shop", "components": [{"type": "shopmanager", "fields": {"sO": {"ref": "stage#shopObj"}}}]},
    {"id": "boss", "name": "Boss", "components": [{"type": "Boss"}]}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(1);
  // Without this check the mark could have been hidden from the start, and the check after the
  // reset would prove nothing.
  ASSERT_TRUE(world.FindObject("Stage/Unlocked")->activeSelf());
  world.Find<Boss>("Boss")->ResetToBomb();
  EXPECT_FALSE(world.FindObject("Stage/Unlocked")->activeSelf());
  EXPECT_EQ(world.FindObject("Sun")->transform()->rotation(), world.FindObject("SunWin")->transform()->rotation());
}

}  // namespace
