// The game's start-up sets every hook through which foundation/ reaches it
// (foundation/GameHooks.h): a hook left unset would make a foundation service
// behave as in a scene without the game.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/testing/World.h"
#include "foundation/GameHooks.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/plane/planeCntrlr.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

TEST(FoundationHooksTest, TheGameRegistrationSetsEveryHook) {
  EXPECT_TRUE(GameHooks::sceneTicketWallet);
  EXPECT_TRUE(GameHooks::storeHasTicket);
  EXPECT_TRUE(GameHooks::hudLevelIndex);
  EXPECT_TRUE(GameHooks::openLootBox);
  EXPECT_TRUE(GameHooks::noVideoNotice);
  EXPECT_TRUE(GameHooks::cameraShake);
  EXPECT_TRUE(GameHooks::levelKind);
  EXPECT_TRUE(GameHooks::takeBombSoundPause);
  EXPECT_TRUE(GameHooks::sceneLoader.find);
  EXPECT_TRUE(GameHooks::sceneLoader.load);
  EXPECT_TRUE(GameHooks::levelIndex);
  EXPECT_TRUE(GameHooks::hudArmoryScreen);
  EXPECT_TRUE(GameHooks::refreshStorePlane);
  EXPECT_TRUE(GameHooks::skipLevelEndAds);
  EXPECT_TRUE(GameHooks::planeUpgradePanelOpen);
  EXPECT_TRUE(GameHooks::recalculateStack);
  EXPECT_TRUE(GameHooks::refillFuelBar);
  // One listener, set once per process however many worlds the tests build.
  EXPECT_EQ(GameHooks::switchesChanged.count(), 1);
}

TEST(FoundationHooksTest, WithoutTheGamesObjectsTheHooksAnswerNone) {
  EXPECT_FALSE(GameHooks::sceneTicketWallet().has_value());
  EXPECT_FALSE(GameHooks::storeHasTicket(nullptr));
  EXPECT_FALSE(GameHooks::hudLevelIndex().has_value());
  EXPECT_FALSE(GameHooks::levelKind().has_value());
  EXPECT_FALSE(GameHooks::takeBombSoundPause());
  EXPECT_EQ(GameHooks::sceneLoader.find(), nullptr);
  EXPECT_EQ(GameHooks::hudArmoryScreen(), nullptr);
  EXPECT_FALSE(GameHooks::planeUpgradePanelOpen());
}

// The armory store reaches the flying plane through its hook: an upgrade of
// the selected plane shows its model again, one of another plane does not.
TEST(FoundationHooksTest, APlaneUpgradeInTheArmoryStoreShowsTheSelectedPlaneAgain) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* store = eng::Object::FindObjectOfType<ArmoryDataSaver>();
  auto* plane = eng::Object::FindObjectOfType<planeCntrlr>();
  auto* shop = shopmanager::Instance.get();
  ASSERT_TRUE(store && plane && shop && plane->planeParent);
  ASSERT_EQ(store->_planeController.get(), plane);
  eng::Transform* models = plane->planeParent->transform();
  ASSERT_GE(models->childCount(), 1);
  shop->selectedPlaneNo = 0;
  auto hideAll = [models] {
    for (int i = 0; i < models->childCount(); ++i) models->GetChild(i)->gameObject()->SetActive(false);
  };
  hideAll();
  store->SetArmoryItemLevel(1, 1, 2);  // not the selected plane
  EXPECT_FALSE(models->GetChild(0)->gameObject()->activeSelf());
  store->SetArmoryItemLevel(1, 0, 2);
  EXPECT_TRUE(models->GetChild(0)->gameObject()->activeSelf());
}
