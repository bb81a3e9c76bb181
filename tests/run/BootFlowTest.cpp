/*
 * Boots small scenes in a test world and checks how the integer saved under levelprogressNo
 * chooses the level to load, how SaveLevel advances it and how a strip of five markers displays
 * it. The key is written before the scene is booted or loaded, and the checks then read the
 * outcome from components, scene state and prefs. Loading a level also takes an explicit LoadScene
 * call on the loader once the menu is up.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"
#include "run/hud/levelprogress.h"
#include "run/levelloader.h"
#include "tests/support/BootScenes.h"

using namespace eng;

namespace {
// The host is appended to a comma-separated list of JSON objects, which is why its fragment starts
// with a comma.
void AddScenes(eng::testing::World& world, bool withHost) {
  test_support::BootScenes scenes;
  scenes.menuObjects = R"({"id": "loader", "name": "LevelLoader", "components": [{"type": "levelloader"}]})";
  if (withHost) scenes.menuObjects += R"(, {"id": "host", "name": "NativeSdk"})";
  scenes.AddTo(world);
}
}  // namespace

TEST(BootFlowTest, BootGoesToTheMenuAndTheLoaderPicksTheLevelByTheFiveStepProgress) {
  struct Case {
    int step;  // -1: absent
    int scene;
  };
  // Steps count from 0, so 4 is the fifth one and the only case leading to scene 2; an absent key
  // gives the same scene as step 0.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{3, 1}, Case{4, 2}}) {
    eng::testing::World world;
    AddScenes(world, true);
    if (c.step >= 0) Prefs::SetInt("levelprogressNo", c.step);
    ASSERT_TRUE(world.BootFromData());
    world.Frames(3);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    auto* loader = world.Find<levelloader>("LevelLoader");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Currentlevel, c.scene);
    world.Frames(60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu") << "no ready event, no level";
    loader->LoadScene();
    world.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.scene);
    EXPECT_NE(world.FindObject("LevelLoader"), nullptr) << "the loader survives";
    EXPECT_NE(world.FindObject("NativeSdk"), nullptr) << "the SDK host is pinned";
    // The pointer found in the menu is used again here, which works only because the loader object
    // outlives the scene change.
    loader->LoadScene();
    world.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), c.scene);
    EXPECT_NE(world.FindObject(c.scene == 1 ? "LevelRoot" : "BossRoot"), nullptr) << "a second call loads nothing";
  }
}

TEST(BootFlowTest, AMissingSdkHostIsLoggedAndTheLevelStillLoads) {
  eng::testing::World world;
  AddScenes(world, false);
  ASSERT_TRUE(world.BootFromData());
  world.Frames(2);
  world.Find<levelloader>("LevelLoader")->LoadScene();
  world.Frames(1);
  // The whole list of warnings is compared, so one extra warning from the boot fails the test too.
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"[levelloader] NativeSdk not found, cannot pin it"});
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST(LevelProgressTest, SaveLevelWrapsAfterTheBossStep) {
  eng::testing::World world;
  // The saved value runs from 0 to 4: 3 still advances to 4, and 4 returns to 0.
  for (auto [from, to] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{4, 0}}) {
    Prefs::SetInt("levelprogressNo", from);
    levelprogress::SaveLevel();
    EXPECT_EQ(Prefs::GetInt("levelprogressNo"), to) << from;
  }
}

TEST(LevelProgressTest, TheStripMarksTheStepAndTheCrateHintShowsInTheFirstLevels) {
  struct Case {
    int step, level;
    bool hint;
  };
  for (Case c : {Case{0, 0, true}, Case{2, 2, true}, Case{3, 3, false}}) {
    eng::testing::World world;
    Prefs::SetInt("levelprogressNo", c.step);
    Prefs::SetInt("levelNoPref", c.level);
    std::string markers;
    // Both children of each marker start inactive, so an active one was switched on by the
    // component. With step 2, done0, done1 and cur2 end up active.
    for (int i = 0; i < 5; ++i)
      markers += std::string(i ? "," : "") + R"({"id": "m)" + std::to_string(i) + R"(", "children": [{"id": "cur)" +
                 std::to_string(i) + R"(", "active": false}, {"id": "done)" + std::to_string(i) +
                 R"(", "active": false}]})";
    world.Load(R"({"objects": [{"id": "hint", "active": false}, {"id": "strip", "children": [)" + markers +
               R"(]}, {"id": "menu", "components": [{"type": "levelprogress", "fields": {
                 "levelParent": {"ref": "strip"}, "lootBoxObj": {"ref": "hint"},
                 "Levels": [{"ref": "m0"}, {"ref": "m1"}, {"ref": "m2"}, {"ref": "m3"}, {"ref": "m4"}]}}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(world.FindObject("cur" + std::to_string(i))->activeSelf(), i == c.step);
      EXPECT_EQ(world.FindObject("done" + std::to_string(i))->activeSelf(), i < c.step);
    }
    EXPECT_EQ(world.FindObject("hint")->activeSelf(), c.hint);
    // The current step pulses: two punches, then again 0.7 s later.
    Transform* step = world.FindObject("m" + std::to_string(c.step))->transform();
    // The waits add up: the checks fall 0.2, 0.9, 1.3 and 1.6 s after the load.
    world.Seconds(0.2f);
    EXPECT_FALSE(step->localScale() == Vec3::one);
    world.Seconds(0.7f);
    EXPECT_TRUE(step->localScale() == Vec3::one) << "resting between pulses";
    world.Seconds(0.4f);
    EXPECT_EQ(tw::ActiveCount(), 0) << "waiting 0.7 s after the two punches";
    world.Seconds(0.3f);
    EXPECT_GT(tw::ActiveCount(), 0) << "the pulse repeats";
  }
}
