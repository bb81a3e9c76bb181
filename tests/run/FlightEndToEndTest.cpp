// A whole rocket level from the boot scene, on the project's own data: the
// remote fetch, the level scene, the start from the menu, a swipe onto the
// left gates, every gate's effect, the drop and the entry into the end zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/endphase/endPart.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "run/hud/IngameUI.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/gamemanager.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {
EngineConfig ProjectData() {
  EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataDir = std::string(BOMBRUN_SOURCE_DIR) + "/data";
  return cfg;
}

std::vector<std::string> EventNames(eng::testing::World& world) {
  std::vector<std::string> out;
  for (const auto& e : world.sdk().events) out.push_back(e.name);
  return out;
}
}  // namespace

TEST(FlightEndToEndTest, TheFirstLevelIsFlownFromTheMenuToTheEndZone) {
  eng::testing::World world(ProjectData());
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
  EXPECT_TRUE(end->isEntered) << "the falling stack enters the end zone";
  EXPECT_TRUE(stack->isEndPart);
  const std::vector<std::string> want{"mission_started",      "missionStartedItems", "mini_level_started",
                                      "mini_level_completed", "mini_level_started",  "mini_level_completed",
                                      "mini_level_started"};
  EXPECT_EQ(EventNames(world), want);
}
