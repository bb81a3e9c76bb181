// With the upgrade stats on, the level's fuel bar gives way to the base's
// unlock panel on the menu of level 7 and comes back once the panel is gone.
#include <gtest/gtest.h>

#include "base/metamanager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

namespace {

// Boots the project's data with the stored level at 6, which is the menu of level 7, and compares
// the fuel bar's own active flag with the base's unlock panel, once with the remote value on and
// once without it. The world is built first, then the remote value and the preference are set,
// then the boot runs, so that the first menu already sees them. A flag in metamanager records that
// the bar is owed a return.
TEST(BaseUnlockFuelBar, TheFuelBarHidesWhileTheUnlockPanelShowsAndReturnsAfter) {
  test_support::TempFolder dir("base-unlock-fuel-bar");
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  eng::testing::World world(cfg);
  world.sdk().remoteValues["upgrade_stats_eb"] = "true";
  eng::Prefs::SetInt("levelNoPref", 6);
  ASSERT_TRUE(world.BootFromData());
  world.Frames(10);
  auto* meta = world.Find<metamanager>("/MetaManager");
  ASSERT_TRUE(meta && meta->baseUnlockedPanel);
  ASSERT_TRUE(meta->baseUnlockedPanel->activeInHierarchy()) << "the unlock on the menu of level 7";
  eng::GameObject* bar = world.FindObject("/HUD/Canvas/FuelBar");
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->activeSelf()) << "hidden while the panel shows";
  EXPECT_TRUE(meta->_shouldRestoreFuelBarAfterBaseUnlock);
  bar->SetActive(true);  // something shows it again meanwhile
  world.Frames(1);
  // One frame is enough to hide the bar again, so the hiding is repeated while the panel shows.
  EXPECT_FALSE(bar->activeSelf());
  meta->baseUnlockedPanel->SetActive(false);
  world.Frames(1);
  EXPECT_TRUE(bar->activeSelf()) << "back once the panel is gone";
  EXPECT_FALSE(meta->_shouldRestoreFuelBarAfterBaseUnlock);
  // The return cleared the flag; were it still set, the next frame could show the bar against the
  // HUD's choice.
  bar->SetActive(false);
  world.Frames(1);
  EXPECT_FALSE(bar->activeSelf()) << "shown once only: the bar is the HUD's own again";
}

TEST(BaseUnlockFuelBar, WithoutTheUpgradeStatsTheFuelBarIsLeftAlone) {
  test_support::TempFolder dir("base-unlock-no-stats");
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  eng::testing::World world(cfg);
  eng::Prefs::SetInt("levelNoPref", 6);
  ASSERT_TRUE(world.BootFromData());
  world.Frames(10);
  auto* meta = world.Find<metamanager>("/MetaManager");
  ASSERT_TRUE(meta && meta->baseUnlockedPanel && meta->baseUnlockedPanel->activeInHierarchy());
  eng::GameObject* bar = world.FindObject("/HUD/Canvas/FuelBar");
  ASSERT_TRUE(bar);
  bar->SetActive(true);
  world.Frames(2);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_FALSE(meta->_shouldRestoreFuelBarAfterBaseUnlock);
}

}  // namespace
