// The armory of the shipped level scene, around its cards: the item page's
// ability count-up and its hand-over from a plane upgrade, the loadout
// card's shine, the developer key K, the green-bomb refresh, the skins
// button and the skin panel's way back, the locked button's shake, and the
// premium grants of the store state that equip their plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/DebugLockSession.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/ui/PopupManager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ui/ArmoryItemPanel.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kGrid = "/HUD/Canvas/Armory/ArmoryPanel";

class ArmoryPageAndMenuTest : public ::testing::Test {
 protected:
  // The preferences are set after the world exists and before the boot, so the level scene starts
  // with this cash and level. The pointers are taken anew, as those of an earlier boot died with
  // its world.
  void Boot(int cash, int level = 2) {
    world.reset();  // the old world goes first, with its preferences
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    Prefs::SetInt("levelNoPref", level);
    Prefs::SetInt("cashPref", cash);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    armory = world->Find<ArmoryUI>("/HUD/Canvas/Armory");
    store = world->Find<ArmoryDataSaver>("ArmoryStore");
    ASSERT_TRUE(armory && store && armory->armoryItem);
    page = armory->armoryItem.get();
  }
  ArmoryItem* Card(const std::string& name) { return world->Find<ArmoryItem>(std::string(kGrid) + "/" + name); }
  // Looks at the whole parent chain, so an object under a hidden panel counts as hidden. An object
  // that is not found counts as hidden too.
  bool Shown(const std::string& path) {
    GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  // The page of the first bomb, open, with all three of its rows filled.
  void OpenPageWithThreeRows() {
    ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
    ASSERT_TRUE(world->Click(std::string(kGrid) + "/Bomb0"));
    world->Seconds(0.5f);
    // SetItemInfo comes first, then one call per row. The values 1 and 2 are known starting texts:
    // a row that still reads 1 later was not touched by the count-up.
    page->SetItemInfo(nullptr, "Test", "", 1);
    for (int i = 0; i < 3; ++i) page->SetAbilitiesInfo(nullptr, "ROW" + std::to_string(i), 1, 2, false);
  }
  std::string Cur(int row) { return page->abilities[static_cast<std::size_t>(row)].currentLeveltext->text; }
  std::string Next(int row) { return page->abilities[static_cast<std::size_t>(row)].NextLeveltext->text; }
  // Frames run after the press and again after the release, so both are seen and a second call
  // counts as a new press.
  void PressK() {
    world->input().KeyDown(KeyCode::K);
    world->Frames(2);
    world->input().KeyUp(KeyCode::K);
    world->Frames(2);
  }

  std::unique_ptr<eng::testing::World> world;
  ArmoryUI* armory = nullptr;
  ArmoryDataSaver* store = nullptr;
  ArmoryItemPanel* page = nullptr;
};

}  // namespace

TEST_F(ArmoryPageAndMenuTest, TheCountUpAnimatesTheShortestListsRowsAndEndsOnValuesRoundedHalfToEven) {
  Boot(0);
  OpenPageWithThreeRows();
  // The lists have three, three and two entries, so the count-up covers two rows. The halves are
  // chosen so that rounding half up would give 121 and 3, where half to even gives 120 and 2.
  const std::vector<float> from{99.5f, 2.5f, 7}, to{120.5f, 3.5f, 9}, next{130, 4.4f};
  page->PlayAbilityUpgradeSequence(&from, &to, &next);
  // The starting texts are written by the call itself, before a frame has run.
  EXPECT_TRUE(page->_isAbilityUpgradeAnimating);
  EXPECT_EQ(Cur(0), "100") << "99.5 rounds to the even 100";
  EXPECT_EQ(Next(0), "120") << "120.5 rounds to the even 120";
  EXPECT_EQ(Cur(1), "2");
  EXPECT_EQ(Cur(2), "1") << "the next list has two entries: the third row is left alone";
  // A refresh while it counts keeps the numbers and still writes the titles.
  page->SetItemInfo(nullptr, "Test", "", 1);
  for (int i = 0; i < 3; ++i) page->SetAbilitiesInfo(nullptr, "NEW" + std::to_string(i), 50, 60, false);
  EXPECT_EQ(page->abilities[0].TitleText->text, "NEW0");
  EXPECT_EQ(Next(0), "120");
  world->Seconds(0.3f);  // past the count: the following level's value shows
  EXPECT_EQ(Next(0), "130");
  EXPECT_EQ(Next(1), "4");
  // Together with the wait above this makes 0.7 seconds, past the 0.49 that a row takes.
  world->Seconds(0.4f);  // past the whole row (0.49 s)
  EXPECT_FALSE(page->_isAbilityUpgradeAnimating);
  EXPECT_EQ(Cur(0), "120");
  EXPECT_EQ(Cur(1), "4") << "3.5 rounds to the even 4";
  EXPECT_EQ(Cur(2), "1");
}

TEST_F(ArmoryPageAndMenuTest, TheCountUpSkipsHiddenRowsAndNeedsBothLists) {
  Boot(0);
  OpenPageWithThreeRows();
  const std::vector<float> from{10, 20, 30}, to{11, 21, 31}, empty;
  struct Case {
    const std::vector<float>* from;
    const std::vector<float>* to;
    int hiddenRows;
    bool plays;
  };
  // The first three cases lack a usable list, either null or empty. The fourth hides all three
  // rows, and the last leaves one visible, which is enough to play.
  for (const Case c : {Case{&from, nullptr, 0, false}, Case{nullptr, &to, 0, false}, Case{&from, &empty, 0, false},
                       Case{&from, &to, 3, false}, Case{&from, &to, 2, true}}) {
    SCOPED_TRACE(c.hiddenRows);
    // Rows are hidden from the top, so with two hidden the third still shows and takes entry 2 of
    // the lists, not entry 0.
    for (int i = 0; i < 3; ++i) page->abilities[static_cast<std::size_t>(i)].AbilityObj->SetActive(i >= c.hiddenRows);
    page->PlayAbilityUpgradeSequence(c.from, c.to, nullptr);
    EXPECT_EQ(page->_isAbilityUpgradeAnimating, c.plays);
    world->Seconds(0.6f);
    EXPECT_FALSE(page->_isAbilityUpgradeAnimating);
  }
  // These texts come from the last case, the one that plays: row 2 counts from 30 to 31.
  EXPECT_EQ(Cur(2), "31");
  EXPECT_EQ(Next(2), "31") << "without a next list the next-value text ends at round(to)";
  EXPECT_EQ(Cur(0), "1") << "a hidden row is left out";
}

TEST_F(ArmoryPageAndMenuTest, ASecondCountUpReplacesTheRunningOne) {
  Boot(0);
  OpenPageWithThreeRows();
  const std::vector<float> a{0, 0, 0}, b{100, 100, 100}, c{5, 5, 5}, d{6, 6, 6};
  page->PlayAbilityUpgradeSequence(&a, &b, nullptr);
  // The first count-up is still running after 0.1 seconds, so the second call has to stop it.
  world->Seconds(0.1f);
  page->PlayAbilityUpgradeSequence(&c, &d, nullptr);
  EXPECT_EQ(Cur(0), "5");
  EXPECT_TRUE(page->_isAbilityUpgradeAnimating);
  // By now the first one would have ended as well. Had it kept running, its final value of 100
  // could have been written over the 6.
  world->Seconds(0.6f);
  EXPECT_FALSE(page->_isAbilityUpgradeAnimating);
  EXPECT_EQ(Cur(0), "6") << "the first count-up does not finish over the second";
  EXPECT_EQ(Next(0), "6");
}

TEST_F(ArmoryPageAndMenuTest, APlaneUpgradesCountUpWaitsForItsOwnPlanesSwap) {
  Boot(0);
  OpenPageWithThreeRows();
  const std::vector<float> from{100, 3}, to{105, 4}, next{110, 5};
  // A plane's count-up is handed over in three steps with the same plane index: prepare the old
  // and new values, add the next level's values, then play when the preview swaps. Values with
  // another index are ignored.
  armory->PreparePlaneAbilityUpgradeAnimation(2, &from, &to);
  armory->UpdatePlaneAbilityUpgradeNextValues(3, &next);  // another plane: ignored
  EXPECT_TRUE(armory->_pendingPlaneUpgradeNext.empty());
  armory->UpdatePlaneAbilityUpgradeNextValues(2, &next);
  armory->TryPlayPlaneAbilityUpgradeAnimation(3);
  EXPECT_FALSE(page->_isAbilityUpgradeAnimating) << "another plane's swap plays nothing";
  EXPECT_EQ(armory->_pendingPlaneUpgradeIndex, 2) << "and leaves plane 2's values pending";
  armory->TryPlayPlaneAbilityUpgradeAnimation(2);
  EXPECT_TRUE(page->_isAbilityUpgradeAnimating);
  // Playing uses up the pending values, and an index of -1 means that nothing is waiting.
  EXPECT_EQ(armory->_pendingPlaneUpgradeIndex, -1);
  EXPECT_TRUE(armory->_pendingPlaneUpgradeFrom.empty());
  world->Seconds(0.6f);
  EXPECT_EQ(Cur(0), "105");
  EXPECT_EQ(Next(0), "110");
  const std::vector<float> none;
  // An empty list of new values must leave nothing pending, or a later swap would try to play it.
  armory->PreparePlaneAbilityUpgradeAnimation(4, &from, &none);
  EXPECT_EQ(armory->_pendingPlaneUpgradeIndex, -1) << "an empty list prepares nothing";
}

TEST_F(ArmoryPageAndMenuTest, APlaneLevelUpKeepsItsOldAndNewValuesForTheCountUp) {
  Boot(150);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ArmoryItem* plane = Card("Plane0");
  ASSERT_TRUE(plane && plane->canUpgrade && !plane->isRv);
  // The lists are copied before the click, because the level-up rewrites them on the card.
  const std::vector<float> before = plane->abilities;
  const std::vector<float> nextBefore = plane->UpgradedAbilities;
  ASSERT_TRUE(world->Click(std::string(kGrid) + "/Plane0/Upgrade/Cash"));
  ASSERT_EQ(plane->currentLevel, 1);
  // Both outcomes are valid, depending on whether the preview has already swapped. If it has not,
  // the values still wait; if it has, they were consumed and the count-up is running.
  if (armory->_pendingPlaneUpgradeIndex == 0) {
    EXPECT_EQ(armory->_pendingPlaneUpgradeFrom, before);
    // What the card showed as upgraded values before the click are its current values after it.
    EXPECT_EQ(armory->_pendingPlaneUpgradeTo, nextBefore);
    EXPECT_EQ(armory->_pendingPlaneUpgradeNext, plane->UpgradedAbilities);
  } else {
    EXPECT_TRUE(page->_isAbilityUpgradeAnimating) << "the preview's swap played it";
  }
}

TEST_F(ArmoryPageAndMenuTest, OnlyALoadoutCardThatCanPayInCashShines) {
  struct Case {
    int cash;
    bool loadoutShines;
  };
  // The last case pays, which saves the level: it comes last.
  for (const Case c : {Case{0, false}, Case{99, false}, Case{100, true}, Case{150, true}}) {
    SCOPED_TRACE(c.cash);
    Boot(c.cash);
    ArmoryItem* loadout = armory->menuItems[0].get();
    ASSERT_TRUE(loadout && loadout->isLoadoutItem);
    ASSERT_EQ(loadout->currentPrice, 100);
    EXPECT_EQ(loadout->canShine, c.loadoutShines);
    EXPECT_EQ(loadout->shineImg->gameObject()->activeSelf(), c.loadoutShines);
    EXPECT_FALSE(Card("Bomb0")->canShine) << "a grid card never shines";
    if (c.loadoutShines) {
      // Within two seconds (one sweep and one pause) the strip crosses the button.
      int crossing = 0;
      // Samples the strip's position every 0.1 seconds for two seconds. At least four samples must
      // lie strictly between -200 and 200, so a strip parked outside the button fails.
      for (int i = 0; i < 20; ++i) {
        world->Seconds(0.1f);
        const float x = loadout->shineImg->anchoredPosition().x;
        crossing += x > -200.f && x < 200.f ? 1 : 0;
      }
      EXPECT_GT(crossing, 3) << "the strip sweeps across the button";
      // Waits longer than one sweep and pause, to show that the shine repeats.
      world->Seconds(2.5f);
      EXPECT_TRUE(loadout->canShine) << "the loop goes on";
      // The case with 100 cash stops here; just the one with 150 goes on to pay.
      if (c.cash != 150) continue;
      // Paying leaves the card short of cards: the loop stops, the button is at rest.
      ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/LoadoutCards/LoadoutBomb/Upgrade/Cash"));
      // The payment has to stop the shine at once, as no time passes between the click and this
      // check.
      EXPECT_FALSE(loadout->canShine);
      EXPECT_FALSE(loadout->shineImg->gameObject()->activeSelf());
    }
  }
}

TEST_F(ArmoryPageAndMenuTest, TheKKeyRechecksTheCardsOnlyInAnUnlockedSession) {
  Boot(0);
  ArmoryItem* bomb = Card("Bomb0");
  ASSERT_TRUE(bomb->isRv) << "no cash: the video path";
  // The field is written directly, so the card keeps showing the video path until something
  // re-checks it. That makes the effect of the key visible.
  IngameUI::Instance->cashPref = 500;  // the balance changes without a re-check
  // The session is locked first, so an unlock left over from another test cannot let the first
  // press through.
  DebugLockSession::Reset();
  PressK();
  EXPECT_TRUE(bomb->isRv);
  DebugLockSession::Unlock();
  PressK();
  // Locks the session again before the last check, as it is static state that would carry over
  // into later tests.
  DebugLockSession::Reset();
  EXPECT_FALSE(bomb->isRv) << "K re-checked every card against the cash";
}

TEST_F(ArmoryPageAndMenuTest, TheRemoteValuesReadinessRebuildsTheBombsOnlyWhileTheScreenIsEnabled) {
  Boot(0);
  ASSERT_TRUE(OV_RemoteConfigHelper::Instance);
  // The store is changed behind the screen's back: the store says 1 while the screen still says 0
  // until it rebuilds.
  store->rocket.currentRocketNo = 1;  // the store's record moved on
  armory->gameObject()->SetActive(false);
  // The event is raised once while the screen is disabled and once after it is enabled again. An
  // unchanged 0 and then a 1 show that listening follows the enabled state.
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  EXPECT_EQ(armory->currentRocketNo, 0) << "a disabled screen does not listen";
  armory->gameObject()->SetActive(true);
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  EXPECT_EQ(armory->currentRocketNo, 1);
  EXPECT_TRUE(Card("Bomb1")->isSelectd);
  EXPECT_FALSE(Card("Bomb0")->isSelectd);
  // The menu's loadout card is a separate item from the grid card, so it has to take over the new
  // index as well.
  EXPECT_EQ(armory->menuItems[0]->itemIndex, 1) << "the loadout bomb follows";
}

TEST_F(ArmoryPageAndMenuTest, TheSkinsButtonShowsFromTheThirdLevelAndItsPanelLeadsBackToTheMenu) {
  // The saved level counts from zero, so 2 is the third level.
  Boot(0, 2);
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/ShopButton"));
  EXPECT_EQ(armory->skinButton.get(), world->FindObject("/HUD/Canvas/Menu/ShopButton"));
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ShopButton"));
  EXPECT_TRUE(Shown("/HUD/Canvas/ShopPanel"));
  EXPECT_FALSE(Shown("/HUD/Canvas/Menu/ArmoryMenu")) << "the menu it was opened from is hidden";
  ASSERT_TRUE(world->Click("/HUD/Canvas/ShopPanel/Close"));
  EXPECT_FALSE(Shown("/HUD/Canvas/ShopPanel"));
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/ArmoryMenu"));
  // From the armory and back to it.
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  // The grid is open this time, so opening the skins has to hide it and closing them has to bring
  // it back instead of the menu. Both calls get the same false.
  armory->OpenSkins(false);
  EXPECT_FALSE(Shown(kGrid));
  armory->CloseSkins(false);
  EXPECT_TRUE(Shown(kGrid));
  EXPECT_FALSE(Shown("/HUD/Canvas/ShopPanel"));
}

TEST_F(ArmoryPageAndMenuTest, TheLockedArmoryButtonShakesAndOpensNothing) {
  // Level 0 keeps the armory locked, so the lock button is the one that takes the click.
  Boot(0, 0);
  ASSERT_FALSE(armory->isArmoryUnlocked);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryLockButton"));
  // Looks at the button in the middle of the shake; after the longer wait below it is at rest
  // again.
  world->Seconds(0.08f);
  Transform* lock = world->FindObject("/HUD/Canvas/Menu/ArmoryMenu/ArmoryLockButton")->transform();
  // Angles run from 0 to 360, so a small turn the other way reads as, say, 358. Taking the smaller
  // side gives 2, and both directions count alike.
  auto turn = [lock] {
    const float z = lock->localEulerAngles().z;
    return std::min(z, 360.f - z);
  };
  EXPECT_GT(turn(), 1.f) << "the button turned away from rest";
  world->Seconds(0.5f);
  EXPECT_LT(turn(), 0.01f) << "and came back";
  EXPECT_FALSE(Shown(kGrid));
}

TEST_F(ArmoryPageAndMenuTest, APremiumPlaneGrantedByTheStoreIsUnlockedEquippedAndShownOnTheOpenPage) {
  Boot(0);
  auto* iap = world->Find<IapDataSaver>("IapStore");
  ASSERT_TRUE(iap && iap->armoryUI);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  // The page is opened on plane 0, so the test can see it move to the granted plane.
  ASSERT_TRUE(world->Click(std::string(kGrid) + "/Plane0"));
  // Two planes are on offer and one is bought. Plane 5 remains, which is why the set does not
  // count as complete at the end.
  iap->iapData.availableIapPlanes = {5, 7};
  iap->BuyIapPlane(7);
  ArmoryItem* plane7 = world->Find<ArmoryItem>(std::string(kGrid) + "/Premium/Plane7");
  ASSERT_TRUE(plane7);
  EXPECT_TRUE(plane7->isItemActive);
  EXPECT_TRUE(plane7->isSelectd);
  EXPECT_FALSE(plane7->isRvLocked);
  EXPECT_EQ(store->plane.currentPlaneNo, 7) << "equipped and saved";
  EXPECT_EQ(armory->CurrentArmoryItem.get(), plane7) << "the open page shows the granted plane";
  EXPECT_FALSE(iap->IsAllPlanePurchased());
}

TEST_F(ArmoryPageAndMenuTest, AllPremiumPlanesGrantedAreUnlockedAndTheLastOwnedIsEquipped) {
  Boot(0);
  auto* iap = world->Find<IapDataSaver>("IapStore");
  ASSERT_TRUE(iap && iap->armoryUI);
  // Plane 6 is already owned and is also still on offer, so granting the rest must not add it
  // twice. The owned list keeps 6 in front and gains 5 and 8.
  iap->iapData.IapUnlockedPlanes = {6};
  iap->iapData.availableIapPlanes = {5, 6, 8};
  iap->BuyAllIapPlane();
  EXPECT_EQ(iap->iapData.IapUnlockedPlanes, (std::vector<int>{6, 5, 8}));
  EXPECT_TRUE(iap->iapData.availableIapPlanes.empty());
  for (const char* name : {"Plane5", "Plane6", "Plane8"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(world->Find<ArmoryItem>(std::string(kGrid) + "/Premium/" + name)->isItemActive);
  }
  // Plane 8 is the last entry of the owned list, so it is the one equipped. The others are
  // unlocked but lose or never get the mark.
  EXPECT_EQ(store->plane.currentPlaneNo, 8);
  EXPECT_TRUE(world->Find<ArmoryItem>(std::string(kGrid) + "/Premium/Plane8")->isSelectd);
  EXPECT_FALSE(world->Find<ArmoryItem>(std::string(kGrid) + "/Premium/Plane5")->isSelectd);
}

TEST_F(ArmoryPageAndMenuTest, TheMoneyButtonShowsTheMoneyTooltipAboveItOnceThePopupManagerExists) {
  Boot(0);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  // The level scene alone has no popup manager, so this tap meets a missing one and must be
  // harmless.
  ASSERT_TRUE(world->Click(std::string(kGrid) + "/MoneyInfo")) << "without a popup manager the tap changes nothing";
  // The player base brings the app's popup manager, which stays.
  SceneManager::LoadScene(3);
  world->Seconds(1);
  // Back in the level, the pointers that Boot stored belong to the scene that was left. The screen
  // is therefore looked up again below.
  SceneManager::LoadScene(1);
  world->Seconds(1);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_TRUE(popups);
  ASSERT_FALSE(popups->toolTipPopups.empty());
  GameObject* tip = popups->toolTipPopups.front().get();
  ASSERT_TRUE(tip);
  // The tooltip must start hidden, or its showing after the tap would prove nothing.
  EXPECT_FALSE(tip->activeSelf());
  ASSERT_TRUE(world->Find<ArmoryUI>("/HUD/Canvas/Armory")->PopupButton);

  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ASSERT_TRUE(world->Click(std::string(kGrid) + "/MoneyInfo"));
  EXPECT_TRUE(tip->activeSelf());
  // The tooltip is placed from the button's own position, with the same x and 40 higher in y.
  const Vec3 button = world->FindObject(std::string(kGrid) + "/MoneyInfo")->transform()->position();
  EXPECT_FLOAT_EQ(tip->transform()->position().x, button.x);
  EXPECT_FLOAT_EQ(tip->transform()->position().y, button.y + 40);
  // Four seconds cover both the time the tooltip stays and its fade, after which it is inactive
  // again.
  world->Seconds(4);
  EXPECT_FALSE(tip->activeSelf()) << "it fades away";
}
