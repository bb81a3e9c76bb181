// A whole rocket level from the boot scene, on the project's own data: the
// remote fetch, the level scene, the start from the menu, a swipe onto the
// left gates, every gate's effect, the drop and the entry into the end zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/endphase/endPart.h"
#include "combat/endphase/destroyer/partsDestroyer.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {
std::vector<std::string> EventNames(eng::testing::World& world) {
  std::vector<std::string> out;
  for (const auto& e : world.sdk().events) out.push_back(e.name);
  return out;
}
}  // namespace

TEST(FlightEndToEndTest, TheFirstLevelIsFlownFromTheMenuToTheEndZone) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level") << "the remote fetch leads to the level scene";
  auto* stack = world.Find<newrocketContrlr>("Player");
  auto* hud = world.Find<IngameUI>("HUD");
  auto* fuel = world.Find<PlaneFuelManager>("PlaneFuel");
  auto* end = world.Find<endPart>("EndPart");
  ASSERT_TRUE(stack && hud && fuel && end);
  EXPECT_TRUE(stack->stopMovement) << "the menu holds the stack";

  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  world.Frames(1);
  EXPECT_FALSE(stack->stopMovement);
  ASSERT_EQ(EventNames(world),
            (std::vector<std::string>{"mission_started", "missionStartedItems", "mini_level_started"}));
  // The equipped bomb, gun and plane of a new player, by name, in that order.
  EXPECT_EQ(world.sdk().events[1].parameters, R"({"bomb":"Rocket1_Fire","gun":"Single","plane":"Falcon"})");
  EXPECT_TRUE(world.sdk().events[2].parameters.find("\"miniMissionID\":1") != std::string::npos);
  // The run starts with the equipped bomb's stack: 3 bombs of power 100.
  EXPECT_EQ(stack->spawnCount, 3);
  EXPECT_EQ(stack->currentLevel, 100);

  // A swipe of 200 pixels to the left puts the stack over the left gates.
  world.input().TouchBegin(0, Vec2(540, 960));
  world.Frames(1);
  for (float x : {500.f, 440.f, 380.f, 340.f}) {
    world.input().TouchMove(0, Vec2(x, 960));
    world.Frames(1);
  }
  world.input().TouchEnd(0);
  world.Frames(1);
  EXPECT_NEAR(stack->moveParent->position().x, -2.33f, 0.05f);
  // Left of the centre the plane banks left: a roll about its forward axis,
  // so the left wing dips, the right one rises and the nose stays on course.
  ASSERT_TRUE(stack->rotObj);
  EXPECT_GT(stack->rotObj->right().y, 0.05f);
  EXPECT_NEAR(Vec3::Dot(stack->rotObj->forward(), stack->transform()->forward()), 1.f, 1e-3f);

  // Rows stand 100, 160, 220 and 280 units down the course; the stack flies
  // 20 units per second, and the gun's bullets step each gate ahead of it in
  // the player's favour until it is taken: +5 BOMB twice to +7 (a bomb gate
  // steps on every third hit), +10 POWER seven times to +80, X2 BOMB three times
  // to X2.3, +20 POWER six times to +80. State after each row's gate:
  struct AfterGate {
    float at;
    int level, count, power;
  };
  float now = 0.1f;
  for (AfterGate g : {AfterGate{6, 100, 10, 1000}, AfterGate{9, 180, 10, 1800}, AfterGate{12, 180, 23, 4140},
                      AfterGate{14.2f, 260, 23, 5980}}) {
    world.Seconds(g.at - now);
    now = g.at;
    EXPECT_EQ(stack->currentLevel, g.level) << "at " << g.at << " s";
    EXPECT_EQ(stack->spawnCount, g.count) << "at " << g.at << " s";
    EXPECT_EQ(stack->currentPowerNo, g.power) << "at " << g.at << " s";
    EXPECT_FALSE(fuel->IsActive()) << "no fuel burns outside the upgrade-stats mode";
    EXPECT_EQ(fuel->CurrentFuel(), 0.f);
  }
  EXPECT_EQ(hud->starVal, 3);
  EXPECT_FALSE(stack->IsBombDropped());

  world.Seconds(1);
  EXPECT_TRUE(stack->IsBombDropped()) << "the drop row drops the stack half a second after it is passed";
  world.Seconds(2.5f);
  EXPECT_TRUE(stack->isAttackLevel) << "2.5 s after the drop the bomb phase begins";
  EXPECT_FALSE(stack->isForward);

  world.Seconds(8);
  EXPECT_TRUE(end->reachedEnd) << "the falling stack enters the end zone";
  EXPECT_TRUE(stack->isEndPart);
  const std::vector<std::string> want{"mission_started",      "missionStartedItems", "mini_level_started",
                                      "mini_level_completed", "mini_level_started",  "mini_level_completed",
                                      "mini_level_started"};
  EXPECT_EQ(EventNames(world), want);

  // The end phase fires the bombs at the row with the stack's power: each
  // target costs the stack its health (a critical hit only makes the power go
  // further), so at least the targets whose health adds up within the power
  // fall; the last missile's landing runs the win check.
  auto* gm = world.Find<gamemanager>("GameManager");
  ASSERT_TRUE(gm);
  std::vector<partsDestroyer*> row;
  for (int i = 0; i < end->PartsParent->childCount(); ++i)
    row.push_back(end->PartsParent->GetChild(i)->gameObject()->GetComponent<partsDestroyer>());
  ASSERT_EQ(row.size(), 14u);
  const int power = stack->currentPowerNo;
  int sure = 0;
  for (float spent = 0; sure < 14 && spent + row[static_cast<std::size_t>(sure)]->startHealth <= power; ++sure)
    spent += row[static_cast<std::size_t>(sure)]->startHealth;
  ASSERT_GT(sure, 0) << "a 3-star run brings down at least the first target";
  for (int s = 0; s < 60 && !gm->checkedWin; ++s) world.Seconds(1);
  EXPECT_TRUE(gm->checkedWin) << "the win check has run";
  EXPECT_TRUE(stack->activeRocketList.empty()) << "every bomb was fired";
  EXPECT_EQ(stack->powerLevel, 0);
  for (int i = 0; i < sure; ++i) EXPECT_TRUE(row[static_cast<std::size_t>(i)]->isDead) << "target " << i;
  EXPECT_FALSE(row[13]->isDead) << "the boss stands after " << power << " power";
  ASSERT_TRUE(row[0]->healthText && row[0]->healthBarUI);
  EXPECT_EQ(row[0]->healthText->text, "0/300") << "the bar shows the landed damage";
  EXPECT_FALSE(row[0]->healthBarUI->gameObject()->activeSelf()) << "and hides at 0";
  world.Seconds(8);
  EXPECT_TRUE(hud->isEnd) << "and ended the run with a win";
}
