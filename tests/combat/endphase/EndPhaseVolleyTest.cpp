// The end zone's volley: the stack's power shared over its bombs, damage
// booked at launch and shown at landing, misses and critical hits, the firing
// clock, the last bomb's braking and the win check, and the camera stages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "tests/combat/endphase/EndZoneFixture.h"

using namespace eng;
using endzone_test::EndZoneFixture;
using endzone_test::TargetSpec;

namespace {
// Counts the missiles still in flight. A null entry counts as 0, because the && stops before
// canmove is read. Landed missiles stay in storedpRocket, so it is the flag and not the size of
// the list that tells how many fly.
int Flying(endPart* end) {
  int n = 0;
  for (const auto& m : end->storedpRocket) n += m && m->canmove;
  return n;
}
}  // namespace

// Follows the first target of 250 down to 0: two missiles of 100 leave 150 and then 50, and a
// third step takes that 50 without using a bomb. The stack pays 100 + 100 + 50 = 250, exactly the
// target's health.
TEST_F(EndZoneFixture, PowerIsSharedAlongTheRowAndEachTargetCostsItsHealth) {
  Build(10, {{250}, {600}});
  Fire(1000);
  ASSERT_EQ(end->rocketPower, 100) << "1000 power over 10 bombs";
  world.Frames(1);
  EXPECT_EQ(targets[0]->totalHealth, 150) << "the first missile is booked at launch";
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 250) << "and shown only when it lands";
  EXPECT_EQ(stack->powerLevel, 900);
  world.Frames(1);
  EXPECT_EQ(targets[0]->totalHealth, 50) << "the second leaves 50";
  // back() is the newest missile, here the second one. It is marked at launch although the target
  // still has 50 booked, because no further missile will be sent for a rest smaller than
  // rocketPower.
  EXPECT_TRUE(end->storedpRocket.back()->idestroy) << "50 is below one missile: shown destroyed on landing";
  world.Frames(1);
  EXPECT_EQ(stack->powerLevel, 750) << "the next step fires nothing and takes the remaining 50";
  EXPECT_EQ(stack->activeRocketList.size(), 8u);
  EXPECT_EQ(end->currentBuilding.get(), targets[1]) << "the fire moves on";
  // The division drops the fraction: 750 / 8 = 93.75 becomes 93.
  EXPECT_EQ(end->rocketPower, 93) << "750 re-divided over 8 bombs";
  EXPECT_FALSE(end->canShoot) << "and waits for the stack to reach the next target";
  // Three seconds are enough for both missiles to land. isDead and UIHealth follow the landings,
  // while totalHealth was already settled in the first three frames.
  world.Seconds(3);
  EXPECT_TRUE(targets[0]->isDead);
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 0);
  EXPECT_EQ(end->pRocket.size(), 2u) << "landed missiles wait in the ready list";
}

// Each of the 4 bombs carries 100. The target's 30 goes to 30 - 100 = -70, yet the stack pays only
// the 30 it had, so 370 remain. Unlike a target that starts above one missile, this one is settled
// and the power shared anew within a single frame.
TEST_F(EndZoneFixture, ATargetBelowOneMissileTakesOneAndCostsOnlyItsHealth) {
  Build(4, {{30}, {1000}});
  Fire(400);
  world.Frames(1);
  EXPECT_EQ(targets[0]->totalHealth, -70);
  EXPECT_TRUE(targets[0]->isDone);
  EXPECT_FALSE(targets[0]->boxColls->enabled()) << "a target booked dead no longer stops the stack";
  EXPECT_EQ(stack->powerLevel, 370);
  EXPECT_EQ(end->rocketPower, 123) << "370 over the 3 bombs left";
}

// A critical missile of 100 books 200, so 150 goes to -50 while the stack pays the plain 100. The
// next step must treat the negative rest as 0: subtracting -50 would raise the power from 300 to
// 350.
TEST_F(EndZoneFixture, AnOverkillByACriticalHitGivesNoPowerBack) {
  Build(4, {{150}, {1000}});
  Fire(400, 1, 100);  // every hit critical
  world.Frames(1);
  EXPECT_EQ(targets[0]->totalHealth, -50) << "a critical hit books twice the power";
  EXPECT_TRUE(targets[0]->isCriticalHit);
  EXPECT_EQ(stack->powerLevel, 300);
  world.Frames(1);
  EXPECT_EQ(stack->powerLevel, 300) << "the stack pays nothing for the 50 beyond 0";
  EXPECT_EQ(end->currentBuilding.get(), targets[1]);
}

// The table covers both sides of the boundary: equal values are critical (5 and 5), one above is
// not (5 and 6). A chance of 0 is still critical on a roll of 0, which is why Fire's default
// chance is -1. With 400 power over 4 bombs, a critical hit leaves 800 and a plain one 900.
TEST_F(EndZoneFixture, AMissileHitIsCriticalWhenTheChanceIsAtLeastTheRoll) {
  struct Case {
    float chance;
    int roll;
    int health;  // of the first target after the first missile
  };
  for (Case c : {Case{5, 5, 800}, Case{5, 6, 900}, Case{5, 4, 800}, Case{0, 0, 800}}) {
    SCOPED_TRACE(std::to_string(c.chance) + " / " + std::to_string(c.roll));
    Build(4, {{1000}, {1000}});
    // The draws are queued after Build and before Fire, so the first launch finds a fixed aim and
    // a fixed roll. A value that the queue refuses ends the test, since the case would then depend
    // on chance.
    world.random().Clear();
    ASSERT_TRUE(world.random().QueueRange(0, 1, 0));  // the body aimed at
    ASSERT_TRUE(world.random().QueueRange(0, 100, c.roll));
    Fire(400, 1, c.chance);
    world.Frames(1);
    EXPECT_EQ(targets[0]->totalHealth, c.health);
    EXPECT_EQ(targets[0]->isCriticalHit, c.health == 800);
  }
}

// Three bombs of 100 start with 300 power, and two misses in two frames leave 100. The price is
// therefore the missile's power and does not depend on damage done, in contrast to a target with
// little health left.
TEST_F(EndZoneFixture, ANegativeAccuracyMissesAndEachMissCostsOneMissile) {
  Build(3, {{1000}});
  Fire(300, -1);
  world.Frames(2);
  EXPECT_EQ(targets[0]->totalHealth, 1000) << "a miss books nothing";
  EXPECT_EQ(stack->powerLevel, 100);
  // front() is the first missile launched. The same entry is read again after the landing, so the
  // cleared mark below belongs to the same missile.
  EXPECT_TRUE(end->storedpRocket.front()->isMiss);
  world.Seconds(4);
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 1000);
  EXPECT_FALSE(end->storedpRocket.front()->isMiss) << "the landing clears the mark";
}

TEST_F(EndZoneFixture, TheShooterConfigSpacesTheMissiles) {
  // The asset has to exist before Build, because the scene loaded there refers to it by path.
  world.AddFile("assets/slow.asset.json", R"({"type": "EndPhaseShooterConfig", "fields": {"FireRate": 4}})");
  // With 10000 health the target outlasts six missiles of 100, so no change of target can delay a
  // launch and only the firing clock is measured.
  Build(6, {{10000}}, R"("_shooterConfig": {"asset": "assets/slow"})");
  Fire(600);
  world.Frames(1);
  EXPECT_EQ(stack->activeRocketList.size(), 5u) << "the first missile leaves at once";
  // A FireRate of 4 means 1 / 4 = 0.25 s between missiles. The checks 14 and 16 frames after the
  // first launch stand on either side of that moment, so rounding on the exact frame can't decide
  // the result.
  world.Frames(14);
  EXPECT_EQ(stack->activeRocketList.size(), 5u) << "no second one before 0.25 s";
  world.Frames(2);
  EXPECT_EQ(stack->activeRocketList.size(), 4u);
  world.Frames(1);
  EXPECT_EQ(stack->activeRocketList.size(), 4u) << "never more than one per frame";
}

TEST_F(EndZoneFixture, TheLastBombDrainsThePowerBrakesTheStackAndReachesTheWinCheck) {
  Build(2, {{10000}});
  Fire(200);
  // The fixture loads the stack with speed 0, so it needs a speed here for the braking to be
  // visible.
  stack->moveSpeed = 20;
  world.Frames(2);
  EXPECT_EQ(stack->powerLevel, 0) << "the last bomb takes all that is left";
  EXPECT_TRUE(end->stopRockets);
  EXPECT_TRUE(end->storedpRocket.back()->isLast);
  EXPECT_TRUE(stack->_bombDropPhaseCompleted);
  // 20 - 40 x 0.25 = 10. The tolerance of 0.7 allows for one frame more or less: at 60 frames per
  // second a frame brakes 0.67.
  world.Seconds(0.25f);
  EXPECT_NEAR(stack->moveSpeed, 10, 0.7f) << "braking at 40 units per second";
  // At 40 units per second a speed of 20 is gone after 0.5 s, and 0.75 s have passed here. The
  // missile is still in the air, which separates the halt of the stack from the win check.
  world.Seconds(0.5f);
  EXPECT_EQ(stack->moveSpeed, 0);
  EXPECT_TRUE(stack->stopMovement);
  EXPECT_FALSE(gm->checkedWin) << "the decision waits for the last missile";
  world.Seconds(4);
  EXPECT_EQ(Flying(end), 0);
  EXPECT_TRUE(gm->checkedWin) << "the last landing runs the win check";
}

// Calls ChangeEndCam directly, so no missile has to land. The call raises partDestroyed first and
// chooses the stage from the new count: 8 changes nothing, 9 takes moveSpeeds[0] and 13 takes
// moveSpeeds[1].
TEST_F(EndZoneFixture, DestroyedTargetsMoveTheCameraStages) {
  world.AddFile("assets/abs.asset.json", R"({"type": "RocketAbs", "fields": {"ProjectilePhaseSpeeds": [40, 35]}})");
  Build(2, {{100}}, R"("rocketData": {"asset": "assets/abs"})");
  stack->moveSpeeds = {48, 30};
  struct Stage {
    int destroyedBefore;
    bool bigCam;
  };
  for (Stage s : {Stage{6, false}, Stage{7, false}, Stage{8, true}, Stage{9, true}}) {
    stack->partDestroyed = s.destroyedBefore;
    // The speed is set back in each pass; otherwise the 48 from the pass before would hide a stage
    // that sets nothing.
    stack->moveSpeed = 20;
    end->ChangeEndCam(false);
    EXPECT_EQ(stack->partDestroyed, s.destroyedBefore + 1);
    EXPECT_EQ(stack->moveSpeed, s.bigCam ? 48.f : 20.f) << "after " << s.destroyedBefore + 1 << " targets";
  }
  stack->partDestroyed = 12;
  // Cleared so that the halt seen below can come only from the boss stage.
  stack->stopMovement = false;
  end->ChangeEndCam(false);
  EXPECT_EQ(stack->moveSpeed, 30) << "the 13th target brings the boss stage";
  // The checks at 0.4 s and 0.6 s enclose the half second before the halt.
  world.Seconds(0.4f);
  EXPECT_FALSE(stack->stopMovement);
  world.Seconds(0.2f);
  EXPECT_TRUE(stack->stopMovement) << "half a second later the boss camera halts the stack at once";
  EXPECT_EQ(stack->moveSpeed, 0);
}

TEST_F(EndZoneFixture, WithoutAStarTheBombsBlowUpOneByOneAndTheRunFails) {
  Build(3, {{1000}});
  end->FailDestroyRocket();
  world.Seconds(0.25f);
  EXPECT_TRUE(stack->activeRocketList.front()->gameObject()->activeSelf()) << "0.3 s pass before the first blast";
  world.Seconds(0.1f);
  EXPECT_FALSE(stack->activeRocketList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(stack->activeRocketList[1]->gameObject()->activeSelf()) << "one bomb every 0.1 s";
  EXPECT_FALSE(hud->isEnd);
  world.Seconds(0.3f);
  // Blown-up bombs are switched off but stay in activeRocketList, so the indexes above and this
  // loop still reach them.
  for (const auto& bomb : stack->activeRocketList) EXPECT_FALSE(bomb->gameObject()->activeSelf());
  EXPECT_TRUE(hud->isEnd) << "the fail follows the last blast";
  EXPECT_FALSE(hud->isLastWin);
}

// The next target spans z 78 to 82. Going from 70 to 90 jumps over it in one frame with neither
// position inside, so the fire can't depend on the stack being found within the target. 120 to 125
// covers a stack that had passed before the frame began.
TEST_F(EndZoneFixture, TheFireMovesOnWhenTheStackCrossesOrHasPassedTheNextTarget) {
  // Target 1 stands 4 units deep around z 80; the stack is moved along z
  // after the first target is booked down.
  struct Case {
    const char* what;
    float from, to;
    bool fires;
  };
  for (const Case& c : {Case{"still ahead", 60, 65, false}, Case{"crossing it", 70, 90, true},
                        Case{"already beyond it", 120, 125, true}}) {
    Build(6, {{100}, {100}});
    Fire(600);
    // The first frame books the target's 100 down to 0 with one missile, and the second moves the
    // fire on. Five bombs are left and wait for the stack to arrive.
    world.Frames(2);
    ASSERT_EQ(end->currentBuilding.get(), targets[1]) << c.what;
    ASSERT_EQ(stack->activeRocketList.size(), 5u);
    // One frame is run at the starting position so that the next frame sees a move from there to
    // the end position.
    stack->transform()->set_position(Vec3(0, 0, c.from));
    world.Frames(1);
    stack->transform()->set_position(Vec3(0, 0, c.to));
    world.Frames(1);
    // Compared with < because a stack beyond the target may fire in both frames.
    EXPECT_EQ(stack->activeRocketList.size() < 5u, c.fires) << c.what;
  }
}
