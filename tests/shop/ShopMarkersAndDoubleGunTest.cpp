// The shop's scene pieces in the shipped scenes: the cards' video-offer
// impressions, the new-skin marker on the menu's shop button and on its
// card, and the boss level's double-gun button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/gamemanager.h"
#include "shop/skins/shopItems.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

bool ObjectShown(const eng::testing::World& world, const std::string& path) {
  const GameObject* go = world.FindObject(path);
  return go && go->activeInHierarchy();
}

// The "location" of every "rvImpression" sent so far that starts with "Shop".
std::multiset<std::string> ShopImpressions(eng::testing::World& world) {
  // A multiset keeps duplicates, so a card that reports twice fails the comparison, while the
  // order of the reports does not matter.
  std::multiset<std::string> out;
  for (const auto& e : world.sdk().events) {
    if (e.name != "rvImpression") continue;
    const std::string key = R"("location":")";
    const std::size_t at = e.parameters.find(key);
    if (at == std::string::npos) continue;
    const std::size_t from = at + key.size();
    // Takes the text up to the next quote. From "location":"Shop_epic0" the search key covers
    // everything through the opening quote, which leaves Shop_epic0.
    const std::string location = e.parameters.substr(from, e.parameters.find('"', from) - from);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (location.rfind("Shop", 0) == 0) out.insert(location);
  }
  return out;
}

// Without cash the cards offer their videos and report them; with 1000000 none does. The expected
// common cards are numbered from 1 and the epic ones from 0.
TEST(ShopCardImpressions, ACardOfferingItsVideoReportsItWhenItsTabOpensOnly) {
  struct Case {
    int cash;
    std::multiset<std::string> common, epic;  // reported by opening each tab
  };
  for (const Case& c : {Case{0,
                             {"Shop_common1", "Shop_common2", "Shop_common3", "Shop_common4"},
                             {"Shop_epic0", "Shop_epic1", "Shop_epic2", "Shop_epic3", "Shop_epic4"}},
                        Case{1000000, {}, {}}}) {
    SCOPED_TRACE(c.cash);
    eng::testing::World world(test_support::ProjectDataConfig());
    // The stored values have to be in place before the boot, so that the scene comes up with them.
    Prefs::SetInt("levelNoPref", 30);  // every card is on sale
    Prefs::SetInt("levelprogressNo", 30);
    Prefs::SetInt("cashPref", c.cash);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(ShopImpressions(world).empty()) << "the cards' set-up reports nothing";
    // The shop opens on the common tab, so this one click is enough for that tab's reports.
    ASSERT_TRUE(world.Click("HUD/Canvas/Menu/ShopButton"));
    world.Frames(2);
    EXPECT_EQ(ShopImpressions(world), c.common);
    // Without this the common tab's reports would still be in the list when the epic tab is
    // compared.
    world.sdk().events.clear();
    ASSERT_TRUE(world.Click("HUD/Canvas/ShopPanel/EpicTab"));
    world.Frames(2);
    EXPECT_EQ(ShopImpressions(world), c.epic);
  }
}

constexpr const char* kMarker = "HUD/Canvas/Menu/ShopButton/New";

// The stored number names the marked epic skin, and -1 means that none is marked. With 2 stored,
// tapping EpicSkin2 resets the value to -1 and hides both markers, while tapping EpicSkin1 leaves
// the 2 and both markers in place.
TEST(NewSkinMarker, ShowsWhileASkinIsMarkedAndGoesWhenThatSkinIsTappedOwned) {
  struct Case {
    const char* name;
    int stored;           // "skinShopindiPref"
    const char* tapped;   // the card tapped in the epic tab once owned
    bool markerAfterTap;  // on the shop button and on the marked card
  };
  for (const Case& c :
       {Case{"no skin marked", -1, "EpicSkin2", false}, Case{"the marked skin tapped", 2, "EpicSkin2", false},
        Case{"another skin tapped", 2, "EpicSkin1", true}}) {
    SCOPED_TRACE(c.name);
    eng::testing::World world(test_support::ProjectDataConfig());
    Prefs::SetInt("skinShopindiPref", c.stored);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(ObjectShown(world, kMarker), c.stored >= 0);
    ASSERT_TRUE(world.Click("HUD/Canvas/Menu/ShopButton"));
    world.Frames(1);
    ASSERT_TRUE(world.Click("HUD/Canvas/ShopPanel/EpicTab"));
    world.Frames(1);
    // With nothing marked this would end in "EpicSkin-1", so the path is used only behind the
    // checks for a stored value of 0 or more.
    const std::string marked = "HUD/Canvas/ShopPanel/EpicSkins/EpicSkin" + std::to_string(c.stored);
    if (c.stored >= 0) {
      EXPECT_TRUE(ObjectShown(world, marked + "/New")) << "the marked card says so";
    }
    auto* card = world.Find<shopItems>(std::string("HUD/Canvas/ShopPanel/EpicSkins/") + c.tapped);
    ASSERT_NE(card, nullptr);
    card->Unlock();  // owned, as a video or the calendar gives it
    world.Frames(1);
    // The shop screen covers the menu: the marker's own switch tells.
    EXPECT_EQ(world.FindObject(kMarker)->activeSelf(), c.stored >= 0) << "owning alone clears nothing";
    ASSERT_TRUE(world.Click(std::string("HUD/Canvas/ShopPanel/EpicSkins/") + c.tapped));
    world.Frames(1);
    EXPECT_EQ(Prefs::GetInt("skinShopindiPref"), c.markerAfterTap ? c.stored : -1);
    if (c.stored >= 0) {
      EXPECT_EQ(ObjectShown(world, marked + "/New"), c.markerAfterTap);
    }
    // The button's marker can be checked through its parents again only once the shop is closed
    // and the menu shows.
    ASSERT_TRUE(world.Click("HUD/Canvas/ShopPanel/Close"));
    world.Frames(1);
    EXPECT_EQ(ObjectShown(world, kMarker), c.markerAfterTap);
  }
}

constexpr const char* kDoubleGunButton = "HUD/Canvas/DoubleGun/DoubleGunButton";
constexpr const char* kDoubleGunOn = "HUD/Canvas/DoubleGun/DoubleGunActive";

// Follows the offer from the menu through the run's start to the end of its countdown. The flag on
// the game manager and the panel on screen must agree in each case.
TEST(DoubleGunButton, OffersTheDoubleGunAtTheBossRunsStartForAVideo) {
  struct Case {
    const char* name;
    bool tap;
    bool earned;
    bool doubled;
  };
  // The untapped case has the reward set to earned as well, which shows that the tap is what
  // starts the video and that nothing is granted without it.
  for (const Case& c : {Case{"watched", true, true, true}, Case{"video cancelled", true, false, false},
                        Case{"not tapped", false, true, false}}) {
    SCOPED_TRACE(c.name);
    eng::testing::World world(test_support::ProjectDataConfig());
    // Set before the boot together with the level, since the boot is what chooses the scene, and
    // this test needs it to be "Boss".
    world.sdk().remoteValues["5b_free_boss"] = "true";
    Prefs::SetInt("levelNoPref", 4);  // the first boss level
    Prefs::SetInt("levelprogressNo", 4);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Boss");
    auto* gm = world.Find<gamemanager>("GameManager");
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(ObjectShown(world, kDoubleGunButton)) << "not on the menu";
    ASSERT_TRUE(world.Click("HUD/Canvas/Menu/StartButton"));
    world.Frames(2);
    EXPECT_TRUE(ObjectShown(world, kDoubleGunButton)) << "offered as the run starts";
    // The outcome of the video must be settled before the tap that plays it.
    world.sdk().rewardEarned = c.earned;
    if (c.tap) {
      ASSERT_TRUE(world.Click(kDoubleGunButton));
      world.Seconds(0.5f);
    }
    EXPECT_EQ(gm->isDoubleGun, c.doubled);
    EXPECT_EQ(ObjectShown(world, kDoubleGunOn), c.doubled);
    if (c.doubled) {
      EXPECT_FALSE(ObjectShown(world, kDoubleGunButton)) << "the button gives way to its panel";
    }
    // By now the button must be gone whether the offer was taken, cancelled or ignored. The end of
    // the countdown takes away only the offer: a double gun already won stays on.
    world.Seconds(5);
    EXPECT_FALSE(ObjectShown(world, kDoubleGunButton)) << "the offer ends with its countdown";
    EXPECT_EQ(ObjectShown(world, kDoubleGunOn), c.doubled);
  }
}

}  // namespace
