// The game's start-up sets every hook through which foundation/ reaches it
// (foundation/GameHooks.h): a hook left unset would make a foundation service
// behave as in a scene without the game.

#include <gtest/gtest.h>

#include "foundation/GameHooks.h"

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
}
