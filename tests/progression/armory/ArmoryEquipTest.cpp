// Equipping an item on the armory screen saves it as the equipped item of its
// category, moves the equipped mark between the cards and hands the item to
// the run at once: a bomb to the stack, a gun to the plane gun, a plane to the
// shop's choice and the plane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/gun/planegunmanager.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

class ArmoryEquipTest : public ::testing::Test {
 protected:
  // Boots the shipped project and gives it a second to reach the level scene before looking up the
  // objects. The raw pointers belong to that scene and are valid while the world lives and the
  // scene stays loaded.
  void SetUp() override {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    armory = world->Find<ArmoryUI>("Armory");
    store = world->Find<ArmoryDataSaver>("ArmoryStore");
    stack = world->Find<newrocketContrlr>("Player");
    gun = world->Find<planegunmanager>("PlaneGun");
    plane = world->Find<planeCntrlr>("Plane");
    ASSERT_TRUE(armory && store && stack && gun && plane);
  }

  // Three cards of one category, card 0 marked as equipped.
  std::vector<Ref<ArmoryItem>> Cards(ArmoryItem::ItemList category) {
    std::vector<Ref<ArmoryItem>> cards;
    for (int i = 0; i < 3; ++i) {
      // The cards are bare objects with just the fields that equipping needs. Card 0 starts with
      // the mark, so a test can see it move away.
      auto* card = (new GameObject("Card" + std::to_string(i)))->AddComponent<ArmoryItem>();
      card->Variation = category;
      card->itemIndex = i;
      card->armoryUI = armory;
      card->isSelectd = i == 0;
      cards.emplace_back(card);
    }
    return cards;
  }

  // Reads the save file straight from disk, so a test can tell a written choice from one held in
  // memory. A missing file fails the test.
  static std::string Saved(const char* file) {
    std::string text;
    EXPECT_TRUE(File::TryReadAllText(Application::persistentDataPath() + "/" + file, text));
    return text;
  }

  std::unique_ptr<eng::testing::World> world;
  ArmoryUI* armory = nullptr;
  ArmoryDataSaver* store = nullptr;
  newrocketContrlr* stack = nullptr;
  planegunmanager* gun = nullptr;
  planeCntrlr* plane = nullptr;
};

TEST_F(ArmoryEquipTest, ABombGoesToTheStackAndIsSaved) {
  // The screen's own cards are replaced by the three test cards, so the index used below refers to
  // a known list.
  armory->rocketItems = Cards(ArmoryItem::ItemList::Bomb);
  armory->CurrentArmoryItem = armory->rocketItems[2];
  // EquipItem has no arguments: the current item decides the category through its Variation and
  // the number through its index. The screen, the store, the file and the stack must then agree on
  // 2.
  armory->EquipItem();
  EXPECT_EQ(armory->currentRocketNo, 2);
  EXPECT_EQ(store->rocket.currentRocketNo, 2);
  // The file is read with no frame in between, so the save has to happen inside EquipItem itself.
  EXPECT_NE(Saved("ArmoryRocket.json").find(R"("currentRocketNo":2)"), std::string::npos);
  EXPECT_FALSE(armory->rocketItems[0]->isSelectd) << "the old card loses the mark";
  EXPECT_TRUE(armory->rocketItems[2]->isSelectd);
  // Bomb 2 at level 0: power 150, three bombs.
  EXPECT_EQ(stack->selectedRocketNo, 2);
  EXPECT_EQ(stack->rocketStartPower, 150);
  EXPECT_EQ(stack->spawnCount, 3);
}

TEST_F(ArmoryEquipTest, AGunGoesToThePlaneGunAndIsSaved) {
  armory->gunItems = Cards(ArmoryItem::ItemList::Gun);
  armory->CurrentArmoryItem = armory->gunItems[2];
  armory->EquipItem();
  EXPECT_EQ(store->gun.currentGunNo, 2);
  EXPECT_NE(Saved("ArmoryGun.json").find(R"("currentGunNo":2)"), std::string::npos);
  EXPECT_TRUE(armory->gunItems[2]->isSelectd);
  EXPECT_EQ(gun->gunNo, 2);
  // The models are children of gunParent in gun order, so the gun number is also the child index.
  EXPECT_TRUE(gun->gunParent->GetChild(2)->gameObject()->activeSelf()) << "the new gun's model shows";
  EXPECT_FALSE(gun->gunParent->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(gun->bulletDamage, 15) << "gun 2's damage at level 0";
}

TEST_F(ArmoryEquipTest, APlaneGoesToTheShopAndThePlane) {
  // Entry 1 is written to below, so the list must have at least two entries.
  ASSERT_GT(store->planeAbilities.size(), 1u);
  auto* shop = (new GameObject("Shop"))->AddComponent<shopmanager>();
  // The shop is made by the test and connected to the store, which is the way the equipped plane's
  // number reaches it.
  store->sM = shop;
  store->planeAbilities[1].Hp = 240;  // a value no level-0 plane has
  armory->planeItems = Cards(ArmoryItem::ItemList::Plane);
  armory->CurrentArmoryItem = armory->planeItems[1];
  armory->EquipItem();
  EXPECT_EQ(store->plane.currentPlaneNo, 1);
  EXPECT_NE(Saved("ArmoryPlane.json").find(R"("currentPlaneNo":1)"), std::string::npos);
  EXPECT_EQ(shop->selectedPlaneNo, 1);
  // The health of 240 can only come from the changed entry 1, so this proves that the plane got
  // its values from the store's abilities of the plane just equipped.
  EXPECT_EQ(plane->planeHealth, 240.f);
}

// A null current item must be tolerated, and the three records keep the 0 they had after the boot.
TEST_F(ArmoryEquipTest, WithoutACurrentItemNothingIsEquipped) {
  armory->CurrentArmoryItem = nullptr;
  armory->EquipItem();
  EXPECT_EQ(store->rocket.currentRocketNo, 0);
  EXPECT_EQ(store->gun.currentGunNo, 0);
  EXPECT_EQ(store->plane.currentPlaneNo, 0);
}

}  // namespace
