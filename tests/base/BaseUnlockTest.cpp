// The base unlocks once, on the menu of level 7: the start bricks, the saved
// flag, the tutorial flag and the base scene 3 s later; the menu of level 7
// opened again unlocks nothing.
#include <gtest/gtest.h>

#include "base/MetaDataSaver.h"
#include "base/metamanager.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(BaseUnlockTest, TheMenuOfTheUnlockLevelUnlocksTheBaseOnce) {
  test_support::TempFolder dir("base-unlock");
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  eng::testing::World world(cfg);
  eng::Prefs::SetInt("levelNoPref", 6);
  int baseLoads = 0;
  const eng::Delegate<void(eng::Scene)>::ListenerType onLoad = [&](eng::Scene s) {
    if (s.buildIndex() == metamanager::kBaseScene) ++baseLoads;
  };
  eng::SceneManager::sceneLoaded.Add(onLoad);
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* meta = world.Find<metamanager>("/MetaManager");
  ASSERT_TRUE(meta);
  EXPECT_TRUE(meta->canPressBaseButton);
  EXPECT_EQ(eng::Prefs::GetInt("brickNoPref", 0), 70);
  EXPECT_EQ(eng::Prefs::GetInt("isShowBaseTutorial", 0), 1);
  ASSERT_TRUE(meta->revengeData);
  EXPECT_TRUE(meta->revengeData->metaData.baseUnlocked);
  EXPECT_FALSE(meta->CheckBaseLevelEnabled());
  EXPECT_EQ(baseLoads, 0) << "the base loads 3 s after the unlock";
  world.Seconds(3);
  EXPECT_EQ(baseLoads, 1);

  // Back on the menu of level 7: nothing more.
  eng::SceneManager::LoadScene(1);
  world.Seconds(5);
  EXPECT_EQ(eng::Prefs::GetInt("brickNoPref", 0), 70);
  EXPECT_EQ(baseLoads, 1);
  eng::SceneManager::sceneLoaded.Remove(onLoad);
}

}  // namespace
