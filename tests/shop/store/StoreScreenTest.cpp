// The store in the shipped level scene: the menu's store button opens it from
// the store's unlock level on; each tile grants its contents through bursts
// that are credited once when they land; a bundle grants its currencies only
// after its crate is continued, once; the no-ads tile switches the store to
// its no-ads text and stops interstitials; an offer between levels grants
// once however often it is tapped, and the six-hour offer stamps its window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/ads/admanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapManager.h"
#include "shop/store/IapTimer.h"
#include "shop/store/ShopExtraCards.h"
#include "shop/store/SixHourOffer.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Ends in a slash so that a tile's name can be appended directly.
constexpr const char* kGrid = "/HUD/Canvas/Store/StoreScreen/Scroll/Grid/";
constexpr const char* kStoreButton = "/HUD/Canvas/Menu/StoreMenu/StoreButton";

class StoreScreenTest : public ::testing::Test {
 protected:
  // Starts a fresh game at the given level and cash. The prefs are set after the world exists and
  // before it boots, so that the scene starts from them. The level is counted from zero: Boot(4)
  // displays level 5. Calling it again destroys the former world, so pointers a test took from
  // that world must be looked up anew. A failed ASSERT here leaves only this helper, not the test.
  void Boot(int level, int cash = 20000) {
    world.reset();  // one world at a time
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetUnixSeconds(1798000000);
    Prefs::SetInt("levelNoPref", level);
    Prefs::SetInt("cashPref", cash);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = IngameUI::Instance.get();
    canvas = world->Find<IapCanvas>("/HUD/Canvas/Store");
    store = world->Find<IapDataSaver>("IapStore");
    ASSERT_TRUE(hud && canvas && store);
  }
  // True only if the object and its parents are active; an object that is not found counts as not
  // shown.
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  void OpenStore() {
    ASSERT_TRUE(world->Click(kStoreButton));
    world->Frames(2);
    ASSERT_TRUE(Shown("/HUD/Canvas/Store/StoreScreen"));
  }
  // Scrolls the store's groups: 1 at the top, 0 at the bottom.
  void ScrollStore(float n) {
    auto* scroll = world->Find<ScrollRect>("/HUD/Canvas/Store/StoreScreen/Scroll");
    ASSERT_TRUE(scroll);
    scroll->set_verticalNormalizedPosition(n);
    world->Frames(1);
  }
  // Taps a tile and waits for its grant. A true result from Click does not prove that the tile
  // reacted: a tile below the view also returns true, so callers check what was granted.
  void Take(const std::string& tile) {
    ASSERT_TRUE(world->Click(std::string(kGrid) + tile + "/Take")) << tile;
    world->Seconds(4);  // the bursts land
  }

  // Owns the scene; the three pointers below only borrow from it and are set by each Boot.
  std::unique_ptr<eng::testing::World> world;
  IngameUI* hud = nullptr;
  IapCanvas* canvas = nullptr;
  IapDataSaver* store = nullptr;
};

TEST_F(StoreScreenTest, TheStoreButtonOpensTheStoreFromItsUnlockLevelOn) {
  Boot(3);  // displayed level 4, below the unlock level 5 (the daily calendar is up)
  EXPECT_FALSE(canvas->CheckShopAvailablity());
  EXPECT_TRUE(canvas->shoplockedObj->activeSelf());
  // Called directly, so the lock itself has to refuse, not just a button that cannot be reached.
  canvas->ShopButtonClick();
  world->Frames(2);
  EXPECT_FALSE(Shown("/HUD/Canvas/Store/StoreScreen"));
  // Displayed level 5, the first at which the store opens.
  Boot(4);
  EXPECT_TRUE(Shown(std::string(kStoreButton) + "/Unlocked"));
  OpenStore();
  EXPECT_FALSE(Shown("/HUD/Canvas/Menu/StoreMenu/StoreButton"));
  ASSERT_TRUE(world->Click("/HUD/Canvas/Store/StoreScreen/Close"));
  world->Frames(2);
  EXPECT_FALSE(Shown("/HUD/Canvas/Store/StoreScreen"));
  EXPECT_TRUE(Shown(kStoreButton));
}

TEST_F(StoreScreenTest, EveryTileKindGrantsItsContentsOnce) {
  struct Case {
    const char* tile;
    int cash, skips, bricks;
  };
  const Case cases[] = {
      {"CashSmall", 1000, 0, 0}, {"CashBig", 5000, 0, 0},         {"SkipTickets", 0, 5, 0},
      {"Bricks", 0, 0, 500},     {"PremiumOffer", 10000, 5, 500}, {"SpecialOffer", 5000, 3, 0},
  };
  // Each tile gets a new world, so cash starts at 20000 and skip-its at 0 for each row.
  // PremiumOffer, for example, must end at 30000 cash. Bricks are measured as a difference because
  // Boot does not set them.
  for (const Case& c : cases) {
    Boot(8);
    OpenStore();
    const int bricksBefore = Prefs::GetInt("brickNoPref", 0);
    Take(c.tile);
    EXPECT_EQ(hud->cashPref, 20000 + c.cash) << c.tile;
    EXPECT_EQ(store->GetSkipItsCount(), c.skips) << c.tile;
    EXPECT_EQ(Prefs::GetInt("brickNoPref", 0) - bricksBefore, c.bricks) << c.tile;
    // Waits beyond the landing to catch a burst that would credit a second time.
    world->Seconds(3);
    EXPECT_EQ(hud->cashPref, 20000 + c.cash) << c.tile << ": credited once";
  }
}

TEST_F(StoreScreenTest, ABundleGrantsItsCurrenciesOnceAfterItsCrate) {
  Boot(8);
  OpenStore();
  Take("StarterBundle");
  EXPECT_TRUE(Shown("/HUD/Canvas/LootCrate")) << "the crate comes first";
  // Take has already waited four seconds, so a grant that did not wait for the crate would show by
  // now.
  EXPECT_EQ(hud->cashPref, 20000);
  world->Seconds(1);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Crate"));  // the crate opens with a tap
  // Leaves time for the opening to finish before Continue is tapped.
  world->Seconds(6);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Buttons/Continue"));
  world->Seconds(4);
  EXPECT_EQ(hud->cashPref, 23000);
  EXPECT_EQ(store->GetSkipItsCount(), 3);
  // Calls the second step directly. It must find nothing pending, because the first continue used
  // it up; otherwise cash would reach 26000.
  canvas->CheckLootBundle();  // a second continuation
  world->Seconds(4);
  EXPECT_EQ(hud->cashPref, 23000) << "the second step runs once";
}

TEST_F(StoreScreenTest, TheCratesContinueRunsTheBundlesSecondStepWhateverItsCloseAction) {
  Boot(8);
  OpenStore();
  Take("StarterBundle");
  LootManager* loot = world->Find<LootManager>("/HUD/Canvas/LootCrate");
  ASSERT_TRUE(loot);
  int closed = 0;
  // Replaces the close action while the bundle's crate is open. If the second step depended on
  // OnClose, this would lose the currencies the player is owed.
  loot->OnClose = [&closed] { ++closed; };  // another opener's close action
  world->Seconds(1);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Crate"));
  world->Seconds(6);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Buttons/Continue"));
  world->Seconds(4);
  EXPECT_EQ(hud->cashPref, 23000) << "the continue itself runs the second step";
  EXPECT_EQ(store->GetSkipItsCount(), 3);
  EXPECT_EQ(closed, 1);

  // A later shop crate that is no bundle grants nothing more on its continue.
  hud->OpenLootBox(1, true);
  world->Seconds(1);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Crate"));
  world->Seconds(6);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Buttons/Continue"));
  world->Seconds(4);
  EXPECT_EQ(hud->cashPref, 23000);
  // Neither the bundle's pending step nor the counter above may carry over from one crate to the
  // next.
  EXPECT_EQ(store->GetSkipItsCount(), 3);
  EXPECT_EQ(closed, 1) << "the close action belonged to the first crate";
}

TEST_F(StoreScreenTest, ThePlaneTilesGrantTheirPlanes) {
  Boot(8);
  OpenStore();
  Take("PremiumPlane");
  // Compares the whole list, so exactly one plane is recorded, once.
  EXPECT_EQ(store->GetIapPlaneList(), std::vector<int>{5});
  Take("AllPlanes");
  // Owning all planes is asked through its own query, apart from the list of single planes.
  EXPECT_TRUE(store->IsAllPlanePurchased());
}

TEST_F(StoreScreenTest, TheNoAdsTileShowsTheNoAdsTextAndStopsInterstitials) {
  Boot(8);
  OpenStore();
  EXPECT_FALSE(NoAdsFlag::IsOn());
  // Needed before the tap, since a tile outside the view takes none.
  ScrollStore(0);  // the last row
  Take("NoAds");
  EXPECT_TRUE(NoAdsFlag::IsOn());
  // The stored value is checked beside the flag, so the purchase is also written to the prefs.
  EXPECT_EQ(Prefs::GetInt("noAdsPref", 0), 1);
  const auto* line = world->Find<Text>("/HUD/Canvas/Store/StoreScreen/NoAdsLine");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, IapManager::kNoAdsText);
  EXPECT_TRUE(Shown(std::string(kGrid) + "NoAdsOwned"));
  EXPECT_FALSE(Shown(std::string(kGrid) + "NoAds"));
  bool continued = false;
  // The caller's flow hangs on this callback, so skipping the ad must not skip it. No frame passes
  // before the check: it has to run within the call.
  admanager::Instance->ShowInterstitialAds("Level Win", [&continued] { continued = true; });
  EXPECT_TRUE(continued) << "the continuation runs without an ad";
}

TEST_F(StoreScreenTest, TheLastRowTakesTapsOnlyOnceTheStoreIsScrolledToItAndOpeningScrollsBackToTheTop) {
  Boot(8);
  OpenStore();
  auto* scroll = world->Find<ScrollRect>("/HUD/Canvas/Store/StoreScreen/Scroll");
  ASSERT_TRUE(scroll);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // Click reports true here although the tile does nothing, so the flag is the real check.
  ASSERT_TRUE(world->Click(std::string(kGrid) + "NoAds/Take"));
  world->Seconds(1);
  EXPECT_FALSE(NoAdsFlag::IsOn()) << "below the view, the tile takes no tap";
  // Left at the bottom on purpose, so that the reopening below has a position to reset.
  ScrollStore(0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Store/StoreScreen/Close"));
  world->Frames(2);
  OpenStore();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "the store opens at its top";
  ScrollStore(0);
  Take("NoAds");
  EXPECT_TRUE(NoAdsFlag::IsOn());
}

TEST_F(StoreScreenTest, AnOfferIsTakenOnceHoweverOftenItIsTapped) {
  Boot(8);
  IAPOfferManager* offers = IAPOfferManager::Live();
  ASSERT_TRUE(offers);
  const ProductItemEntity* offer = offers->GetProductItemEntity("B-2");
  ASSERT_TRUE(offer);
  int succeeded = 0, dismissed = 0;
  // Counts both outcomes; a single offer may end in just one of them.
  offers->Open(
      offer, [&succeeded](bool) { ++succeeded; }, [&dismissed] { ++dismissed; });
  world->Frames(2);
  ASSERT_TRUE(world->Click("/HUD/Canvas/OfferPanel/Body/Take"));
  // Half a second in, the first take is still under way. The direct calls to Take and NoThanks
  // then stand for a second tap and a late refusal, and both must be ignored.
  world->Seconds(0.5f);
  offers->Take();
  offers->NoThanks();
  world->Seconds(4);
  // The expected amounts come from the offer's own entry, so changing its contents does not break
  // the test.
  EXPECT_EQ(hud->cashPref, 20000 + offer->cachs);
  EXPECT_EQ(store->GetSkipItsCount(), offer->skipIts);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(dismissed, 0);
}

TEST_F(StoreScreenTest, TheSixHourOfferStampsItsWindowAndTheIconCountsDown) {
  Boot(8);
  IAPOfferManager* offers = IAPOfferManager::Live();
  const ProductItemEntity* sixHour = offers->GetProductItemEntity("B-8");
  ASSERT_TRUE(sixHour);
  ASSERT_EQ(sixHour->topIconGroupId, 4);
  // Opened without a success action, the offer must not start the window, or a look at it would
  // use up the real one.
  offers->Open(sixHour, nullptr, [] {});
  EXPECT_EQ(SixHourOffer::ReadStamp(), 0) << "no stamp without a success action (the debug key)";
  offers->Close();
  // Read just before Open with no frame between, so the stamp can be compared for equality.
  const std::int64_t now = world->clock().UtcUnixSeconds();
  offers->Open(
      sixHour, [](bool) {}, [] {});
  EXPECT_EQ(SixHourOffer::ReadStamp(), now);
  EXPECT_EQ(SixHourOffer::StampedId(), "B-8");
  offers->Close();
  world->Frames(2);
  ASSERT_TRUE(canvas->NewIapsBtn);
  EXPECT_TRUE(canvas->NewIapsBtn->activeSelf()) << "the icon counts down";
  world->clock().Advance(3600);
  // The clock jumped without frames running. Regaining focus and then updating the display brings
  // the icon up to date: 21600 - 3600 = 18000 seconds, which reads 5h:00m.
  canvas->OnApplicationFocus(true);
  canvas->UpdateTimeDisplay();
  const auto* icon = world->Find<Text>("/HUD/Canvas/Menu/StoreMenu/SixHourOffer/Text");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->text, "5h:00m");
  // Now 3600 seconds before the stamp. The elapsed time is held at zero, so the full window shows
  // instead of seven hours.
  world->clock().Advance(-7200);  // set back before the stamp
  canvas->OnApplicationFocus(true);
  canvas->UpdateTimeDisplay();
  EXPECT_EQ(icon->text, "6h:00m") << "a clock set back counts as no time passed";
  // From 3600 before the stamp to 26400 after it, past the 21600 of the window. The icon goes away
  // and its text becomes 00:00:00, not the 0s that IconText gives for zero.
  world->clock().Advance(30000);
  canvas->OnApplicationFocus(true);
  world->Frames(2);
  EXPECT_FALSE(canvas->NewIapsBtn->activeSelf());
  EXPECT_EQ(icon->text, "00:00:00");
}

}  // namespace

namespace {

TEST_F(StoreScreenTest, TheFreeCrateOpensByVideoThenReadsADayAndAClockSetBackKeepsItWaiting) {
  Boot(8);
  OpenStore();
  const std::string crate = std::string(kGrid) + "FreeCrate/";
  EXPECT_TRUE(Shown(crate + "Free")) << "the first free crate is ready at once";
  // The test SDK has a video ready and reports the reward as earned, so the tap leads straight to
  // the crate.
  world->sdk().rewardedReady = true;
  world->sdk().rewardEarned = true;
  ASSERT_TRUE(world->Click(crate + "Free"));
  world->Seconds(1);
  EXPECT_TRUE(Shown("/HUD/Canvas/LootCrate")) << "the crate opens";
  EXPECT_FALSE(Shown(crate + "Free"));
  // This is ResetText for 86400 seconds; TickText would read 24h 01m for the same time.
  EXPECT_EQ(world->Find<Text>(crate + "Timer/Time")->text, "24h 00m ");
  EXPECT_EQ(Prefs::GetInt("RvCrateFirstTime", 0), 1);
  auto* timer = world->Find<IapTimer>(std::string(kGrid) + "FreeCrate");
  ASSERT_TRUE(timer);
  world->clock().Advance(-3 * 86400.0);  // the clock set back days before the claim
  // Restarting the timer with the clock before the claim must keep the claim's time. Moving it
  // back to the new clock would make the crate ready days early.
  timer->StartFunc(true);
  timer->UpdateTimer();
  EXPECT_FALSE(timer->FuncCalled) << "no time passed: the crate is not ready";
  // Undoes the three days and adds one, which lands a full day after the claim.
  world->clock().Advance(3 * 86400.0 + 86400.0);
  timer->UpdateTimer();
  EXPECT_TRUE(timer->FuncCalled) << "a day after the claim it is ready again";
}

TEST_F(StoreScreenTest, ExtraCardTilesAreDealtBoughtOnceAndKeptWhenTheClockIsSetBack) {
  // Cash equal to one tile's price, to test the boundary through the real purchase.
  Boot(8, 15000);
  OpenStore();
  const IapDataSaver& s = *store;
  // The x of a dealt card is its category, here matching SlotCategory for slots 0 to 2.
  EXPECT_EQ(s.GetExtraCard(0).x, 0);
  EXPECT_EQ(s.GetExtraCard(1).x, 1);
  EXPECT_EQ(s.GetExtraCard(2).x, 2);
  auto* tile = world->Find<ShopExtraCards>(std::string(kGrid) + "ExtraCards1");
  ASSERT_TRUE(tile && tile->currentItem);
  const int cardsBefore = tile->currentItem->currentCard;
  ASSERT_TRUE(world->Click(std::string(kGrid) + "ExtraCards1/Buy"));
  world->Seconds(1.5f);
  EXPECT_EQ(hud->cashPref, 0) << "cash exactly the price buys it";
  EXPECT_EQ(tile->currentItem->currentCard, cardsBefore + 20);
  EXPECT_TRUE(s.GetCardsPurchased(1));
  EXPECT_TRUE(Shown(std::string(kGrid) + "ExtraCards1/Bought"));
  // Cash is plentiful again, so only the purchased mark can refuse the second call.
  hud->SetCashValue(50000, true);
  tile->GiveExtraCards();
  EXPECT_EQ(tile->currentItem->currentCard, cardsBefore + 20) << "once per deal";
  EXPECT_EQ(hud->cashPref, 50000);
  // ExtraCards0 has not been bought, so here the refusal comes from the cash alone.
  hud->SetCashValue(14999, true);
  auto* other = world->Find<ShopExtraCards>(std::string(kGrid) + "ExtraCards0");
  const int otherBefore = other->currentItem->currentCard;
  other->GiveExtraCards();
  EXPECT_EQ(other->currentItem->currentCard, otherBefore) << "one short of the price buys nothing";
  EXPECT_EQ(hud->cashPref, 14999);
  auto* cardsTimer = world->Find<IapTimer>("/HUD/Canvas/Store/StoreScreen/CardsTimer");
  ASSERT_TRUE(cardsTimer);
  world->clock().Advance(-5 * 86400.0);
  // A new deal would clear the purchased marks and let the same tile be bought again, which is why
  // the clock moving back must not trigger one.
  cardsTimer->StartFunc(true);
  cardsTimer->UpdateTimer();
  EXPECT_TRUE(s.GetCardsPurchased(1)) << "a clock set back deals no new tiles";
  // Five days back and six forward end one day after the start, when the deal is due and the mark
  // is cleared.
  world->clock().Advance(6 * 86400.0);
  cardsTimer->UpdateTimer();
  EXPECT_FALSE(s.GetCardsPurchased(1)) << "the period's end deals anew";
}

}  // namespace
