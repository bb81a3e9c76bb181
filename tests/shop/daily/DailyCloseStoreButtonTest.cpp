// Closing the calendar brings the menu's store button back when the store is
// switched on: a store opened and closed over the calendar leaves it hidden
// until then.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "shop/store/IapCanvas.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* StoreButtonPath = "/HUD/Canvas/Menu/StoreMenu/StoreButton";

// The four rows cross the two inputs completely. The expected result equals newIaps in each of
// them, so opening the store over the calendar must not change what the close leaves behind.
struct CloseCase {
  const char* name;
  bool newIaps;
  bool storeOpenedOverCalendar;
  bool buttonShownAfterClose;
};

class DailyCloseStoreButton : public ::testing::TestWithParam<CloseCase> {};

TEST_P(DailyCloseStoreButton, FollowsTheStoreSwitch) {
  const CloseCase c = GetParam();
  auto world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
  world->sdk().remoteValues["new_iaps"] = c.newIaps ? "true" : "false";
  Prefs::SetInt("levelNoPref", 7);  // the store is open from level 5 on
  Prefs::SetInt("isDailyLockTimerPref", 1);
  // The stamp is taken from the clock that was just set, so hardly any of the wait has passed when
  // the scene starts. Clock, remote value and prefs are all in place before BootFromData, so the
  // scene starts with them.
  Prefs::SetString("LastTimeClicked", std::to_string(world->clock().LocalTicks()));
  ASSERT_TRUE(world->BootFromData());
  world->Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  shopmanager* shop = world->Find<shopmanager>("ShopManager");
  IapCanvas* store = world->Find<IapCanvas>("/HUD/Canvas/Store");
  GameObject* button = world->FindObject(StoreButtonPath);
  ASSERT_TRUE(shop && store && button);
  // The calendar may already be open after the boot. It is opened here just when it is not, so
  // both paths reach the close with one open panel.
  if (!shop->isDailyPanelOpen) shop->openDailyReward();
  world->Frames(1);
  ASSERT_TRUE(shop->isDailyPanelOpen);
  if (c.storeOpenedOverCalendar) {
    store->ShopButtonClick();
    world->Frames(1);
    store->CloseShop();
    world->Frames(1);
    // This gives the final check its meaning: with the button proven hidden here, finding it shown
    // later in the StoreOnAfterTheStore row can only come from closing the calendar.
    EXPECT_FALSE(button->activeSelf()) << "the store closed over the calendar leaves its button hidden";
  }
  shop->CloseDailyReward();
  world->Frames(1);
  EXPECT_FALSE(shop->isDailyPanelOpen);
  EXPECT_EQ(button->activeSelf(), c.buttonShownAfterClose);
  // activeSelf tells about the button's own switch, activeInHierarchy also about its parents, so a
  // button switched on under a hidden menu would still fail here.
  EXPECT_EQ(button->activeInHierarchy(), c.buttonShownAfterClose);
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyCloseStoreButton,
                         ::testing::Values(CloseCase{"StoreOnAfterTheStore", true, true, true},
                                           CloseCase{"StoreOnCalendarOnly", true, false, true},
                                           CloseCase{"StoreOffAfterTheStore", false, true, false},
                                           CloseCase{"StoreOffCalendarOnly", false, false, false}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

}  // namespace
