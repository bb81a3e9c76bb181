// The boss level's aim-and-shoot gun: angle clamping, aiming by drag, the
// fire interval while the aim rests on a target, zooming, and the gun's look.
#include <gtest/gtest.h>

#include "combat/boss/ShooterCntrl.h"
#include "engine/testing/World.h"

using namespace eng;

// The limits may be negative while an engine angle runs from 0 to 360, so the angle has to be
// brought to the signed form before it is compared with them.
TEST(ShooterClampAngle, KeepsAnglesInsideRangesThatMayStraddleZero) {
  struct Case {
    float angle, min, max, result;
  };
  // An angle above 180 counts as negative. So 350 is -10 and lies inside -30 to 30, 200 is -160
  // and is cut to -30, and 330 is -30 and is raised to 30 in the range 30 to 60. Exactly 180 stays
  // positive and is cut to 30, and an angle that is already negative, such as -20, passes
  // unchanged.
  for (Case c : {Case{350, -30, 30, -10}, Case{200, -30, 30, -30}, Case{170, -30, 30, 30}, Case{180, -30, 30, 30},
                 Case{20, 30, 60, 30}, Case{10, -30, 30, 10}, Case{45, 30, 60, 45}, Case{330, 30, 60, 30},
                 Case{-20, -30, 30, -20}})
    EXPECT_FLOAT_EQ(ShooterCntrl::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
}

namespace {
// The camera looks down +z at a soldier 10 units ahead; a wall stands off to
// the right. Three pooled bullets; gun 1 has its own look.
constexpr const char* kShooter = R"({"objects": [
  {"id": "cam", "name": "Cam"},
  {"id": "soldier", "name": "Soldier", "tag": "zoom", "transform": {"p": [0, 0, 10]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
  {"id": "wall", "name": "Wall", "transform": {"p": [10, 0, 10]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
  {"id": "zoomCam", "name": "ZoomCam", "active": false},
  {"id": "muzzle", "name": "Muzzle", "transform": {"p": [0, -1, 0]}},
  {"id": "pool", "name": "Pool", "children": [
    {"id": "b0", "name": "B0", "active": false, "components": [{"type": "bullet", "fields": {"moveSpeed": 0}}], "children": [{"id": "b0l0", "name": "Look0"}, {"id": "b0l1", "name": "Look1", "active": false}]},
    {"id": "b1", "name": "B1", "active": false, "components": [{"type": "bullet", "fields": {"moveSpeed": 0}}], "children": [{"id": "b1l0", "name": "Look0"}, {"id": "b1l1", "name": "Look1", "active": false}]},
    {"id": "b2", "name": "B2", "active": false, "components": [{"type": "bullet", "fields": {"moveSpeed": 0}}], "children": [{"id": "b2l0", "name": "Look0"}, {"id": "b2l1", "name": "Look1", "active": false}]}]},
  {"id": "gun0", "name": "Gun0"}, {"id": "gun1", "name": "Gun1", "active": false},
  {"id": "gun", "name": "Gun", "components": [{"type": "ShooterCntrl", "fields": {
    "mainCam": {"ref": "cam"}, "zoomCam": {"ref": "zoomCam"}, "shootPos": {"ref": "muzzle"},
    "bullet": [{"ref": "b0"}, {"ref": "b1"}, {"ref": "b2"}], "rotationSpeed": 18,
    "xClamp": [-30, 30], "yClamp": [-30, 30], "guns": [{"ref": "gun0"}, {"ref": "gun1"}],
    "BulletPos": [{"ref": "muzzle"}, {"ref": "muzzle"}]}}]}
]})";

// Gives each test a fresh gun, pool and camera, so timers and the order of the pool start the same
// every time.
struct ShooterWorld : ::testing::Test {
  eng::testing::World world;
  ShooterCntrl* gun = nullptr;
  void SetUp() override {
    world.Load(kShooter);
    world.Frames(1);
    gun = world.Find<ShooterCntrl>("Gun");
    ASSERT_NE(gun, nullptr);
    // In the game the timed start sets this flag. The scene has no game manager, so the fixture
    // sets it by hand.
    gun->StartMoving = true;
  }
  // Counts the active bullets as shots, each true adding 1. This works because all three load
  // inactive, and it can never report more than 3.
  int Fired() const {
    int n = 0;
    for (const char* b : {"Pool/B0", "Pool/B1", "Pool/B2"}) n += world.FindObject(b)->activeSelf();
    return n;
  }
  // Turns the camera and not the gun, because the target is found along the camera's view. The
  // tests can so choose a target without dragging.
  void Aim(const char* at) {
    world.FindObject("Cam")->transform()->LookAt(world.FindObject(at)->transform()->position());
  }
};
}  // namespace

// Follows one long press. No shot may fall within 0.45 s, the first must be there by 0.55 s, and
// the second by 0.76 s, a fifth of a second after the first.
TEST_F(ShooterWorld, AimOnATargetFiresAfterHalfASecondThenEveryFifthOfASecond) {
  Aim("Soldier");
  world.input().TouchBegin(0, Vec2(500, 500));
  world.Frames(1);
  // The soldier carries the zoom tag. The wall in the next test has a collider but no such tag,
  // and there the gun stays unzoomed.
  EXPECT_TRUE(gun->isZoomed);
  world.Seconds(0.45f);
  EXPECT_EQ(Fired(), 0);
  world.Seconds(0.1f);
  EXPECT_EQ(Fired(), 1);
  // Moving a used bullet to the back leaves the one unused for longest at the front, so the pool
  // is reused in turn.
  EXPECT_EQ(gun->bullet.back()->gameObject()->name(), "B0") << "the fired bullet goes to the end of the pool";
  // The muzzle stands at (0, -1, 0) and the bullets have a speed of 0, so the fired bullet is
  // still exactly where it was placed.
  EXPECT_EQ(world.FindObject("Pool/B0")->transform()->position(), Vec3(0, -1, 0));
  world.Seconds(0.21f);
  EXPECT_EQ(Fired(), 2);
  world.Seconds(0.5f);
  EXPECT_TRUE(world.FindObject("ZoomCam")->activeSelf()) << "the zoom camera follows 0.4 s after the zoom";
  world.input().TouchEnd(0);
  world.Frames(1);
  EXPECT_FALSE(gun->isZoomed);
  // Switching the zoom camera off is checked after a wait too, while isZoomed has to drop within
  // one frame of the release.
  world.Seconds(0.5f);
  EXPECT_FALSE(world.FindObject("ZoomCam")->activeSelf());
}

// Covers the two ways of missing: on an object that is no target the timer is held at the full
// interval, and with nothing in view it does not change at all.
TEST_F(ShooterWorld, AimOffTheTargetsHoldsTheTimerAtAFullIntervalAndOnNothingStandsStill) {
  Aim("Wall");
  world.input().TouchBegin(0, Vec2(500, 500));
  world.Seconds(1);
  EXPECT_EQ(Fired(), 0);
  EXPECT_FALSE(gun->isZoomed);
  EXPECT_NEAR(gun->bulletTimer, gun->rateOfFire, 0.02f);
  // Straight up, where the scene has no collider, so the view meets nothing.
  world.FindObject("Cam")->transform()->LookAt(Vec3(0, 100, 0));
  const float held = gun->bulletTimer;
  world.Seconds(0.5f);
  EXPECT_FLOAT_EQ(gun->bulletTimer, held);
  Aim("Soldier");
  // 0.25 s is longer than the interval of 0.2 s but shorter than the half second before a fresh
  // press's first shot. One shot therefore shows that the timer waited at the interval and did not
  // go back to the longer delay, and a second shot would need 0.4 s.
  world.Seconds(0.25f);
  EXPECT_EQ(Fired(), 1) << "a full interval after the aim reaches a target";
}

TEST_F(ShooterWorld, ADragTurnsTheGunWithinItsClampsAndAHeldFingerDoesNot) {
  world.input().TouchBegin(0, Vec2(500, 500));
  world.Frames(1);
  // A move of 90 pixels to the right, which at pi/180 degrees a pixel gives about 1.571 degrees.
  world.input().TouchMove(0, Vec2(590, 500));
  world.Frames(1);
  EXPECT_NEAR(gun->targetRotation.y, 90 * 3.14159265f / 180, 1e-4f) << "one pixel turns the aim by pi/180 degrees here";
  const Quat turned = gun->transform()->localRotation();
  // The finger stays down without moving. The turn must come from the change in position since the
  // last frame, or the gun would go on turning here.
  world.Frames(5);
  EXPECT_EQ(gun->transform()->localRotation(), turned) << "no movement, no turn";
  // Twenty steps of 400 pixels make 8000 pixels, or about 139.6 degrees. With the first 1.6 the
  // target reaches about 141, well past the limit of 30.
  for (int i = 0; i < 20; ++i) {
    world.input().TouchMove(0, Vec2(590 + 400.f * (i + 1), 500));
    world.Frames(1);
  }
  EXPECT_GT(gun->targetRotation.y, 130) << "the drag keeps accumulating";
  // The limit applies to the gun's own rotation and not to the accumulated target, which is why
  // the two values differ.
  EXPECT_NEAR(gun->transform()->localEulerAngles().y, 30, 1e-3f);
}

// The number set here picks an entry of the guns list and also the child with the same position
// under each bullet, so the looks must be listed in the order of the guns.
TEST_F(ShooterWorld, EquippingAGunShowsItAndGivesTheBulletsItsLook) {
  gun->gunShopNoPref = 1;
  gun->SetGuns(true);
  EXPECT_FALSE(world.FindObject("Gun0")->activeSelf());
  EXPECT_TRUE(world.FindObject("Gun1")->activeSelf());
  for (const char* b : {"Pool/B0", "Pool/B1", "Pool/B2"}) {
    EXPECT_FALSE(world.FindObject(std::string(b) + "/Look0")->activeSelf()) << b;
    EXPECT_TRUE(world.FindObject(std::string(b) + "/Look1")->activeSelf()) << b;
  }
  gun->gunShopNoPref = 5;
  // Empties the log first, so that the message checked below can only come from the call with gun
  // 5, which is outside the list of two.
  world.ClearLogs();
  gun->SetGuns(true);
  EXPECT_FALSE(world.LogTexts().empty()) << "a gun outside the lists is logged and skipped";
}
