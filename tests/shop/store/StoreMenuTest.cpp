// The store's menu elements in the shipped level scene: the locked store
// button answers a tap with its "Locked" animation only; a ready free crate
// marks the store button with its badge and, with "show_freeRVMainMenu" on,
// shows the menu chest, which opens the store; closing the store over the
// settings or the skin shop leaves the menu's store parts hidden (and the
// settings open).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "gameui/Settingspanel.h"
#include "shop/store/IapCanvas.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kMenuStoreButton = "/HUD/Canvas/Menu/StoreMenu/StoreButton";
constexpr const char* kMenuBadge = "/HUD/Canvas/Menu/StoreMenu/StoreButton/FreeBadge";
constexpr const char* kMenuChest = "/HUD/Canvas/Menu/StoreMenu/FreeChest";
constexpr const char* kMenuStoreScreen = "/HUD/Canvas/Store/StoreScreen";

class StoreMenuTest : public ::testing::Test {
 protected:
  void Boot(int level, bool menuChest = false) {
    world.reset();  // one world at a time
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetUnixSeconds(1798000000);
    if (menuChest) world->sdk().remoteValues["show_freeRVMainMenu"] = "true";
    Prefs::SetInt("levelNoPref", level);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }

  std::unique_ptr<eng::testing::World> world;
};

TEST_F(StoreMenuTest, ALockedStoreButtonPlaysItsLockedAnimationAndOpensNothing) {
  Boot(1);  // displayed level 2, below the store's unlock level
  auto* anim = world->Find<Animator>(kMenuStoreButton);
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  ASSERT_TRUE(world->Click(kMenuStoreButton));
  world->Frames(3);
  EXPECT_EQ(anim->currentStateName(), "Locked");
  EXPECT_FALSE(Shown(kMenuStoreScreen));
  world->Seconds(1);
  EXPECT_EQ(anim->currentStateName(), "Idle") << "the feedback ends";
}

TEST_F(StoreMenuTest, AReadyFreeCrateBadgesTheStoreButtonAndTheMenuChestFollowsItsSwitch) {
  struct Case {
    int level;
    bool menuChest, badge, chest;
  };
  // Displayed level 9: the first free crate is ready at once. Displayed level
  // 2: below the unlock level no timer runs.
  for (Case c : {Case{8, false, true, false}, Case{8, true, true, true}, Case{1, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << " " << c.menuChest);
    Boot(c.level, c.menuChest);
    EXPECT_EQ(Shown(kMenuBadge), c.badge);
    EXPECT_EQ(Shown(kMenuChest), c.chest);
  }
  Boot(8, true);
  ASSERT_TRUE(world->Click(kMenuChest));
  world->Frames(2);
  EXPECT_TRUE(Shown(kMenuStoreScreen)) << "the chest opens the store";
}

TEST_F(StoreMenuTest, ClosingTheStoreOverTheSettingsOrTheSkinShopKeepsTheMenusStorePartsHidden) {
  enum class Over { Nothing, Settings, SkinShop };
  for (Over over : {Over::Nothing, Over::Settings, Over::SkinShop}) {
    SCOPED_TRACE(static_cast<int>(over));
    Boot(8);
    auto* canvas = world->Find<IapCanvas>("/HUD/Canvas/Store");
    auto* settings = world->Find<Settingspanel>("/HUD/Canvas/Menu/SettingsPanel");
    shopmanager* shop = shopmanager::Instance.get();
    ASSERT_TRUE(canvas && settings && shop && shop->shopPanel);
    canvas->ShopButtonClick();
    world->Frames(2);
    ASSERT_TRUE(Shown(kMenuStoreScreen));
    if (over == Over::Settings) settings->OpenSettingsPopUp();
    if (over == Over::SkinShop) shop->shopPanel->SetActive(true);
    canvas->CloseShop();
    world->Frames(2);
    EXPECT_FALSE(Shown(kMenuStoreScreen));
    EXPECT_EQ(Shown(kMenuStoreButton), over == Over::Nothing);
    EXPECT_EQ(Shown("/HUD/Canvas/Menu/StoreMenu"), over == Over::Nothing);
    EXPECT_EQ(settings->isOpen, over == Over::Settings) << "the settings stay open over a closed store";
  }
}

}  // namespace
