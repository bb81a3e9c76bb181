// The store's popups in the shipped level scene and the rules that decide
// them: the one-time offer at its level (once a run, until it is taken, with
// the menu's button reopening it), the no-ads offer at its level (the bundle
// or the plain one), the no-internet notice from the no-ads tile offline;
// and the currency counters that the store switches to its layout.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Reachability.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/ads/NoAdsFlag.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// ---- the rules ------------------------------------------------------------------

TEST(StorePopupRulesTest, TheOneTimeOfferShowsAtItsLevelOnceARunUntilTaken) {
  // Apart from the label and the expected result, the fields follow the parameter order of
  // OneTimeOfferShows, so the rows read like its calls.
  struct Case {
    const char* what;
    bool first;
    int level, firstLevel, repeat;
    bool shown, taken, newIaps, shows;
  };
  // The level must equal one chosen level exactly: firstLevel on the first check, repeat on later
  // ones. Level 26 with firstLevel 16 and repeat 26 therefore fails as a first check and passes as
  // a repeat. A repeat of 0 is compared like any other number, so it matches level 0. Shown, taken
  // or a switched-off "new_iaps" each refuse the offer even at the right level.
  const Case cases[] = {
      {"first check, at the first level", true, 16, 16, 0, false, false, true, true},
      {"first check, one level before", true, 15, 16, 0, false, false, true, false},
      {"first check, one level after", true, 17, 16, 0, false, false, true, false},
      {"first check ignores the repeat level", true, 26, 16, 26, false, false, true, false},
      {"repeat, at the repeat level", false, 26, 16, 26, false, false, true, true},
      {"repeat ignores the first level", false, 16, 16, 26, false, false, true, false},
      {"repeat level not set (0) at level 0", false, 0, 16, 0, false, false, true, true},
      {"already shown in this run", true, 16, 16, 0, true, false, true, false},
      {"taken", true, 16, 16, 0, false, true, true, false},
      {"\"new_iaps\" off", true, 16, 16, 0, false, false, false, false},
      {"the largest level", false, INT_MAX, 16, INT_MAX, false, false, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IapCanvas::OneTimeOfferShows(c.first, c.level, c.firstLevel, c.repeat, c.shown, c.taken, c.newIaps),
              c.shows)
        << c.what;
}

TEST(StorePopupRulesTest, TheNoAdsPopUpStaysAwayFromTheOneTimeLevelTheBaseUnlockAndTheNoAdsFlag) {
  // This case must show the popup, otherwise the rows that expect false would prove nothing. The
  // fields not set here keep their defaults, which have to describe a first check with nothing in
  // the way.
  IapCanvas::NoAdsPopUpCase base;
  base.displayedLevel = 18;
  base.firstLevel = 18;
  base.firstOneTimeLevel = 16;
  EXPECT_TRUE(IapCanvas::NoAdsPopUpShows(base)) << "at its first level";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(IapCanvas::NoAdsPopUpCase&);
    bool shows;
  };
  // The rows that expect false each add one obstacle to the showing case. In the row for the
  // one-time offer's first level both levels become 18, so the displayed level still matches and
  // the clash between the two offers alone decides.
  const Case cases[] = {
      {"one level before", [](IapCanvas::NoAdsPopUpCase& c) { c.displayedLevel = 17; }, false},
      {"one level after", [](IapCanvas::NoAdsPopUpCase& c) { c.displayedLevel = 19; }, false},
      {"shown in this run", [](IapCanvas::NoAdsPopUpCase& c) { c.shownThisRun = true; }, false},
      {"no-ads flag on", [](IapCanvas::NoAdsPopUpCase& c) { c.noAdsOn = true; }, false},
      {"\"new_iaps\" off", [](IapCanvas::NoAdsPopUpCase& c) { c.newIaps = false; }, false},
      {"the base unlocks here", [](IapCanvas::NoAdsPopUpCase& c) { c.baseUnlocksHere = true; }, false},
      {"the one-time offer's first level",
       [](IapCanvas::NoAdsPopUpCase& c) { c.firstLevel = c.firstOneTimeLevel = 18; }, false},
      {"repeat at the repeat level",
       [](IapCanvas::NoAdsPopUpCase& c) {
         // firstLevel stays at 18 here, so the popup shows at 28 purely because the repeat level
         // matches.
         c.isFirst = false;
         c.repeatLevel = 28;
         c.displayedLevel = 28;
       },
       true},
      {"repeat ignores the first level",
       [](IapCanvas::NoAdsPopUpCase& c) {
         // The displayed level is still 18, which equals firstLevel but not the repeat level of
         // 28, so nothing shows.
         c.isFirst = false;
         c.repeatLevel = 28;
       },
       false},
  };
  for (const Case& c : cases) {
    // Works on a copy, so one row's change does not leak into the next.
    IapCanvas::NoAdsPopUpCase v = base;
    c.change(v);
    EXPECT_EQ(IapCanvas::NoAdsPopUpShows(v), c.shows) << c.what;
  }
}

TEST(StorePopupRulesTest, ARepeatLevelIsSetOnceAndHeldAtTheIntRange) {
  // The first argument is the stored level, and 0 means none is stored yet: 15 + 10 gives 25. Once
  // 25 is stored it is kept, although 40 + 10 would give 50.
  EXPECT_EQ(IapCanvas::RepeatLevel(0, 15, 10), 25) << "level index + offset";
  EXPECT_EQ(IapCanvas::RepeatLevel(25, 40, 10), 25) << "set once";
  EXPECT_EQ(IapCanvas::RepeatLevel(0, 0, 0), 0);
  // INT_MAX + 10 would overflow a signed int, which is undefined behaviour in C++, so the sum is
  // held at the limit; the lower end is held in the same way.
  EXPECT_EQ(IapCanvas::RepeatLevel(0, INT_MAX, 10), INT_MAX) << "no overflow";
  EXPECT_EQ(IapCanvas::RepeatLevel(0, INT_MIN, -10), INT_MIN);
}

// ---- in the level scene -----------------------------------------------------------

constexpr const char* kPopups = "/HUD/Canvas/StorePopups/";
constexpr const char* kCounters = "/========= UI ============/CommonPanel/CurrencyPanel/CurrencyParent/";

class StorePopupsTest : public ::testing::Test {
 protected:
  // levelNo is the stored level index, and the displayed level is one higher: 15 stands for
  // displayed level 16. The bundle switch is sent just when it should be off; otherwise the game's
  // own default applies. Calling Boot again starts a new world and replaces the three pointers,
  // which belong to the old one.
  void Boot(int levelNo, int cash = 20000, bool bundle = true) {
    world.reset();  // one world at a time
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    if (!bundle) world->sdk().remoteValues["no_ads_bundle"] = "false";
    Prefs::SetInt("levelNoPref", levelNo);
    Prefs::SetInt("levelprogressNo", 1);
    Prefs::SetInt("cashPref", cash);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = IngameUI::Instance.get();
    canvas = world->Find<IapCanvas>("/HUD/Canvas/Store");
    store = world->Find<IapDataSaver>("IapStore");
    ASSERT_TRUE(hud && canvas && store);
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  std::unique_ptr<eng::testing::World> world;
  IngameUI* hud = nullptr;
  IapCanvas* canvas = nullptr;
  IapDataSaver* store = nullptr;
};

TEST_F(StorePopupsTest, TheOneTimeOfferPopsUpAtItsLevelReopensFromTheMenuAndGrantsOnce) {
  Boot(15);  // displayed level 16
  const std::string popup = std::string(kPopups) + "OneTimeOfferPopUp";
  ASSERT_TRUE(Shown(popup)) << "it pops up over the menu";
  EXPECT_TRUE(store->IsOneTimeOfferShown()) << "the showing is recorded";
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/StoreMenu/OneTimeOffer"));
  // The popup has had a second to scale in since the boot, so its Close button must accept taps by
  // now.
  EXPECT_TRUE(world->Find<Button>(popup + "/Body/Close")->interactable) << "once its body is in";
  ASSERT_TRUE(world->Click(popup + "/Body/Close"));
  world->Frames(2);
  EXPECT_FALSE(Shown(popup));
  EXPECT_EQ(hud->cashPref, 20000) << "no thanks grants nothing";
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/StoreMenu/OneTimeOffer"));
  // Two frames are long enough for the popup to appear but too short for its body to reach full
  // size, which is what the scale check below relies on.
  world->Frames(2);
  ASSERT_TRUE(Shown(popup));
  EXPECT_LT(world->FindObject(popup + "/Body")->transform()->localScale().x, 1.f) << "it scales in again";
  // Lets the body finish scaling in before Take is tapped.
  world->Seconds(0.5f);
  ASSERT_TRUE(world->Click(popup + "/Body/Take"));
  world->Seconds(4);
  EXPECT_FALSE(Shown(popup));
  // 20000 at the start plus the offer's 10000. The wait before it gives the currencies time to
  // land in the counter.
  EXPECT_EQ(hud->cashPref, 30000);
  EXPECT_EQ(store->GetSkipItsCount(), 5);
  EXPECT_TRUE(store->IsOneTimerPurchased());
  EXPECT_FALSE(Shown("/HUD/Canvas/Menu/StoreMenu/OneTimeOffer")) << "taken: the menu's button goes";
}

TEST_F(StorePopupsTest, TheOneTimeOfferStaysAwayAtOtherLevelsAndOnceShownInThisRun) {
  Boot(14);  // displayed 15
  EXPECT_FALSE(Shown(std::string(kPopups) + "OneTimeOfferPopUp"));
  EXPECT_FALSE(Shown("/HUD/Canvas/Menu/StoreMenu/OneTimeOffer"));
  // Set by hand, as displayed level 15 never showed the offer. The scene is then reloaded within
  // the same world, so the flag survives as it would between two levels of one run, and displayed
  // level 16 alone would otherwise bring the popup up.
  IapCanvas::isOneTimeShown = true;  // shown earlier in this run of the app
  Prefs::SetInt("levelNoPref", 15);
  SceneManager::LoadScene(1);
  world->Seconds(1);
  // Loading the scene replaced its objects, so the earlier canvas pointer must not be used any
  // more.
  canvas = world->Find<IapCanvas>("/HUD/Canvas/Store");
  EXPECT_FALSE(Shown(std::string(kPopups) + "OneTimeOfferPopUp"));
  // The offer can show again because a new world clears the static flag set above; without that,
  // one test's flag would decide the outcome of the next.
  Boot(15);  // a new run of the app
  EXPECT_TRUE(Shown(std::string(kPopups) + "OneTimeOfferPopUp")) << "the run's flags start clear";
}

TEST_F(StorePopupsTest, TheNoAdsBundlePopsUpAtItsLevelAndGrantsNoAdsWithItsCash) {
  Boot(17);  // displayed 18
  const std::string popup = std::string(kPopups) + "NoAdsBundlePopUp";
  ASSERT_TRUE(Shown(popup));
  // The two no-ads popups stand in for each other at this level, so exactly the one chosen by the
  // bundle switch may be up.
  EXPECT_FALSE(Shown(std::string(kPopups) + "NoAdsPopUp"));
  EXPECT_TRUE(store->IsNOAdsPopUpShown());
  ASSERT_TRUE(world->Click(popup + "/Body/Take"));
  world->Seconds(4);
  EXPECT_FALSE(Shown(popup));
  EXPECT_TRUE(NoAdsFlag::IsOn());
  // 20000 at the start plus 5000 from the bundle.
  EXPECT_EQ(hud->cashPref, 25000);
}

TEST_F(StorePopupsTest, WithTheBundleSwitchOffThePlainNoAdsPopUpShowsAndItsNoThanksClosesIt) {
  Boot(17, 20000, false);
  const std::string popup = std::string(kPopups) + "NoAdsPopUp";
  ASSERT_TRUE(Shown(popup));
  EXPECT_FALSE(Shown(std::string(kPopups) + "NoAdsBundlePopUp"));
  ASSERT_TRUE(world->Click(popup + "/Body/Close"));
  world->Frames(2);
  EXPECT_FALSE(Shown(popup));
  EXPECT_FALSE(NoAdsFlag::IsOn());
}

TEST_F(StorePopupsTest, TheNoAdsTileOfflineShowsTheNoInternetPopUpAndGrantsNothing) {
  Boot(8);
  // The connection is cut after the boot, so the scene starts normally and the purchase alone runs
  // offline.
  world->SetReachability(NetworkReachability::NotReachable);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world->Frames(2);
  // The grid is scrolled before the tap so that the NoAds tile lies within the view, and the extra
  // frame lets the new position take effect.
  world->Find<ScrollRect>("/HUD/Canvas/Store/StoreScreen/Scroll")->set_verticalNormalizedPosition(0);
  world->Frames(1);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Store/StoreScreen/Scroll/Grid/NoAds/Take"));
  world->Frames(2);
  const std::string popup = std::string(kPopups) + "NoInternetPopUp";
  ASSERT_TRUE(Shown(popup));
  // The button sits on the popup's root, not on its Ok button. It stays off while the body scales
  // in, so an early tap cannot dismiss the notice before it can be read.
  EXPECT_FALSE(world->Find<Button>(popup)->interactable) << "not before its body is in";
  EXPECT_FALSE(NoAdsFlag::IsOn());
  world->Seconds(0.5f);
  EXPECT_TRUE(world->Find<Button>(popup)->interactable);
  ASSERT_TRUE(world->Click(popup + "/Body/Ok"));
  world->Frames(2);
  EXPECT_FALSE(Shown(popup));
  world->SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The same tile is tapped again once the device is online, which shows that the refused attempt
  // left it usable.
  ASSERT_TRUE(world->Click("/HUD/Canvas/Store/StoreScreen/Scroll/Grid/NoAds/Take"));
  world->Frames(2);
  EXPECT_TRUE(NoAdsFlag::IsOn());
}

TEST_F(StorePopupsTest, TheStoreSwitchesTheCurrencyCountersToItsLayoutAndBack) {
  Boot(8);
  auto pos = [this](const std::string& counter) {
    return world->Find<RectTransform>(std::string(kCounters) + counter)->anchoredPosition();
  };
  // The expected positions come from marker objects in the scene and not from numbers, so moving a
  // layout in the scene data does not break the test.
  auto layout = [this](const std::string& place) {
    return world->Find<RectTransform>("/========= UI ============/CommonPanel/Layouts/" + place)->anchoredPosition();
  };
  EXPECT_EQ(pos("Cash_Parent"), layout("DefaultCash"));
  EXPECT_TRUE(Shown(std::string(kCounters) + "Brick_Parent")) << "the base is part of the game at level 9";
  EXPECT_EQ(pos("SkipIts_Parent"), layout("DefaultSkipIts"));
  EXPECT_EQ(world->Find<eng::Text>(std::string(kCounters) + "Cash_Parent/Text")->text, "20000");
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/StoreMenu/StoreButton"));
  world->Frames(2);
  // All three counters must move to the Hangar markers within two frames of the tap, so the switch
  // is a jump and not a slow slide.
  EXPECT_EQ(pos("Cash_Parent"), layout("HangarCash"));
  EXPECT_EQ(pos("Brick_Parent"), layout("HangarBrick"));
  EXPECT_EQ(pos("SkipIts_Parent"), layout("HangarSkipIts"));
  ASSERT_TRUE(world->Click("/HUD/Canvas/Store/StoreScreen/Close"));
  world->Frames(2);
  // Compared with the markers again, so a close that left the store's layout in place would fail
  // here.
  EXPECT_EQ(pos("Cash_Parent"), layout("DefaultCash"));
  EXPECT_EQ(pos("SkipIts_Parent"), layout("DefaultSkipIts"));
}

}  // namespace
