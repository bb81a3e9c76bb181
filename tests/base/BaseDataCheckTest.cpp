// The data checker's rules for the base metagame's assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/BaseDataCheck.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"

using eng::AssetDatabase;

TEST(BaseDataCheckTest, APeriodOfZeroAndEmptyOpponentListsAreRefused) {
  // The world has to exist before the files are added, since the asset database loads them from it
  // by path without the .asset.json ending.
  eng::testing::World world;
  world.AddFile("assets/flag.asset.json", R"({"type": "Sprite", "size": [1, 1], "shape": "star", "color": [1, 0, 0, 1]})");
  world.AddFile("assets/good.asset.json", R"({"type": "MetaConfig", "fields": {"enemyNames": ["A"],
      "enemyFlags": [{"asset": "assets/flag"}]}})");
  // Both opponent lists are left out here, and a missing list counts as empty. The good asset
  // leaves out both timers and still passes, so their defaults must lie above 0.
  world.AddFile("assets/bad.asset.json", R"({"type": "MetaConfig", "fields": {"baseAttackTimer": 0,
      "attackLevelTimer": -1}})");
  world.AddFile("assets/ranges.asset.json", R"({"type": "BaseConfig", "fields": {"attackerSpawnPositionMin": 4,
      "attackerSpawnPositionMax": 3, "attackDelay": -0.1}})");
  std::vector<std::string> problems;
  // Problems are appended to the list and never cleared, so the good asset is checked first, while
  // an empty list still proves something.
  BaseDataCheck::CheckAsset(*AssetDatabase::Get().Load("assets/good"), "assets/good", problems);
  EXPECT_TRUE(problems.empty());
  BaseDataCheck::CheckAsset(*AssetDatabase::Get().Load("assets/bad"), "assets/bad", problems);
  BaseDataCheck::CheckAsset(*AssetDatabase::Get().Load("assets/ranges"), "assets/ranges", problems);
  // The order counts: assets in the order checked, and within one asset the periods before the
  // lists. The bad asset yields four entries, so a check must not stop at its first finding.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "assets/bad: the base-attack period (baseAttackTimer) is not above 0",
                          "assets/bad: the attack-level cooldown (attackLevelTimer) is not above 0",
                          "assets/bad: the opponent names (enemyNames) are empty",
                          "assets/bad: the opponent flags (enemyFlags) are empty",
                          "assets/ranges: attackerSpawnPositionMin lies above attackerSpawnPositionMax",
                          "assets/ranges: attackDelay is negative",
                      }));
}
