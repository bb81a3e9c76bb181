// The armory screen hands the equipped gun, at its saved level, to the plane
// gun of the level scene: interval, damage, range, critical chance and
// accuracy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/gun/planegunmanager.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

TEST(ArmoryGunTest, TheLevelStartsWithTheEquippedGunAtItsSavedLevel) {
  struct Case {
    int gun, level;
    float rate, damage, critical, accuracy, range;  // the catalogue's level-0 values
  };
  // Gun 0 at level 0 checks the plain catalogue values, and gun 2 at level 3 checks that the index
  // and the saved level are both used.
  for (Case c : {Case{0, 0, 4, 10, 5, 0.6f, 40}, Case{2, 3, 6, 15, 8, 0.7f, 50}}) {
    eng::testing::World world(test_support::ProjectDataConfig());
    std::string upgrades;
    // Puts the level at the gun's own place and 0 elsewhere: gun 2 at level 3 gives 0,0,3,0,0.
    for (int i = 0; i < 5; ++i) upgrades += (i ? "," : "") + std::to_string(i == c.gun ? c.level : 0);
    // The save is written before the boot, because the level scene has to start with it.
    ASSERT_TRUE(File::WriteAllText(Application::persistentDataPath() + "/ArmoryGun.json",
                                   R"({"currentGunNo":)" + std::to_string(c.gun) +
                                       R"(,"totalUnlocked":0,"totalUnlockedList":[true,true,true,false,false],)"
                                       R"("nextBaseLevel":0,"upgrades":[)" +
                                       upgrades + "]}"));
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    auto* gun = world.Find<planegunmanager>("PlaneGun");
    auto* armory = world.Find<ArmoryUI>("Armory");
    ASSERT_TRUE(gun && armory);
    EXPECT_EQ(armory->currentGunNo, c.gun);
    EXPECT_EQ(gun->gunNo, c.gun);
    EXPECT_TRUE(gun->gunParent->GetChild(c.gun)->gameObject()->activeSelf()) << "the equipped gun's model shows";
    // Each level adds to the value of the level before. For gun 2 the damage goes 15, 15.3,
    // 15.606, 15.918 and the rate 6, 6.3, 6.615, 6.94575.
    float damage = c.damage, rate = c.rate;
    for (int l = 0; l < c.level; ++l) {
      damage += damage * 2 / 100;  // the catalogue's damage step, 2 % compounding
      rate += rate * 5 / 100;      // and its fire-rate step, 5 %
    }
    // The gun holds the time between shots, not shots per second: a rate of 4 gives 0.25 seconds.
    EXPECT_FLOAT_EQ(gun->DefaultFireRate, 1 / rate);
    EXPECT_FLOAT_EQ(gun->fireRate, 1 / rate);
    // Damage is cut to a whole number at the end, so 15.918 is still 15.
    EXPECT_EQ(gun->bulletDamage, static_cast<int>(damage));
    EXPECT_FLOAT_EQ(gun->bulletCriticalHit, c.critical);
    // The catalogue's fraction becomes a percentage, 0.7 to 70. Critical chance, accuracy and
    // range keep their level-0 values at level 3.
    EXPECT_FLOAT_EQ(gun->bulletAccuracy, 100 * c.accuracy);
    EXPECT_FLOAT_EQ(gun->DefaultFireRange, c.range);
  }
}
