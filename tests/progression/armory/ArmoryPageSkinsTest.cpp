// The plane page's own SKINS button in the shipped level scene: shown on the
// page of a plane the player owns and on no other page; it opens the skin
// shop over the page with that plane on the preview stage, and the shop's
// CLOSE leads back to the same page, whose buttons work on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "run/hud/IngameUI.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kArmoryGrid = "/HUD/Canvas/Armory/ArmoryPanel";
constexpr const char* kPageSkins = "/HUD/Canvas/Armory/ItemPage/Skins";

class ArmoryPageSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::SetInt("levelNoPref", 2);
    Prefs::SetInt("cashPref", 150);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    armory = world.Find<ArmoryUI>("/HUD/Canvas/Armory");
    shop = world.Find<shopmanager>("ShopManager");
    ASSERT_TRUE(armory && shop && shop->sO);
    ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
    world.Frames(2);
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world.FindObject(path);
    return go && go->activeInHierarchy();
  }
  void OpenPage(const std::string& card) {
    ASSERT_TRUE(world.Click(std::string(kArmoryGrid) + "/" + card));
    world.Seconds(0.5f);
    ASSERT_TRUE(Shown("/HUD/Canvas/Armory/ItemPage"));
  }

  eng::testing::World world{test_support::ProjectDataConfig()};
  ArmoryUI* armory = nullptr;
  shopmanager* shop = nullptr;
};

TEST_F(ArmoryPageSkins, TheButtonIsOnThePageOfAnOwnedPlaneOnly) {
  EXPECT_EQ(armory->armoryItem->skinButton.get(), world.FindObject(kPageSkins));
  struct Case {
    const char* card;
    bool shown;
  };
  // The first plane is owned; the second waits for its video; a bomb and a
  // gun have no skins, owned or not.
  const Case cases[] = {{"Plane0", true}, {"Plane1", false}, {"Bomb0", false}, {"Gun0", false}, {"Gun1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    OpenPage(c.card);
    EXPECT_EQ(Shown(kPageSkins), c.shown);
    ASSERT_TRUE(world.Click("/HUD/Canvas/Armory/ItemPage/Back"));
    world.Frames(2);
  }
  // Paging from the owned plane to the next one hides it.
  OpenPage("Plane0");
  EXPECT_TRUE(Shown(kPageSkins));
  ASSERT_TRUE(world.Click("/HUD/Canvas/Armory/ItemPage/Details/Next"));
  world.Frames(2);
  EXPECT_EQ(armory->CurrentArmoryItem->itemIndex, 1);
  EXPECT_FALSE(Shown(kPageSkins));
}

TEST_F(ArmoryPageSkins, TheShopOpensOverThePageAndClosesBackOntoIt) {
  OpenPage("Plane0");
  ASSERT_TRUE(world.Click(kPageSkins));
  world.Frames(2);
  EXPECT_TRUE(Shown("/HUD/Canvas/ShopPanel"));
  EXPECT_TRUE(shop->isArmoryopen) << "opened from the armory's page";
  EXPECT_EQ(shop->sO->jetno, 0) << "the page's plane on the stage";
  EXPECT_TRUE(Shown("ShopStage/Turntable/Planes/Plane0"));
  EXPECT_FALSE(Shown(kArmoryGrid));

  ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/Close"));
  world.Frames(2);
  EXPECT_FALSE(Shown("/HUD/Canvas/ShopPanel"));
  EXPECT_FALSE(shop->isArmoryopen);
  EXPECT_TRUE(Shown("/HUD/Canvas/Armory/ItemPage")) << "back on the plane's page";
  EXPECT_TRUE(armory->isInfoPanelOpen);
  EXPECT_EQ(armory->CurrentArmoryItem->itemIndex, 0);
  EXPECT_TRUE(Shown(kPageSkins));
  // The page goes on: BACK leads to the grid, CLOSE to the menu.
  ASSERT_TRUE(world.Click("/HUD/Canvas/Armory/ItemPage/Back"));
  world.Frames(2);
  EXPECT_FALSE(Shown("/HUD/Canvas/Armory/ItemPage"));
  EXPECT_TRUE(Shown(kArmoryGrid));
  ASSERT_TRUE(world.Click(std::string(kArmoryGrid) + "/Close"));
  world.Frames(2);
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/StartButton"));
  EXPECT_FALSE(Shown(kArmoryGrid));
}

}  // namespace
