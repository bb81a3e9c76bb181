// The need-cards popup in the shipped game: the armory's cards buttons (the
// item page's progress button and an item card's cards button) open it about
// that item; its video grants exactly one card, its PLAY A LEVEL closes the
// armory with its item page, NO THANKS leaves the armory as it was, and its
// card pack closes it and opens a crate in shop mode whose continue returns
// to the armory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/PopupNeedCardsPanel.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LootManager.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kNeedCardsPopup = "/PopupManager/SecondPopups/PopupNeedCards";
constexpr const char* kPageCards = "/HUD/Canvas/Armory/ItemPage/Details/Cards";

// Boots the project data and plays up to the item page of a bomb that lacks cards, the state in
// which the cards buttons open the popup. The pointers below refer to objects of the running game
// and are set anew by each boot.
class NeedCardsPopupTest : public ::testing::Test {
 protected:
  // A player at the third level (the armory is open there) whose first bomb
  // has just been levelled up with cash, so that its next level lacks cards.
  void BootOnTheBombPage() {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    // A fixed clock gives each run the same time of day and date, so results that depend on time
    // do not vary.
    world->clock().SetUnixSeconds(1798000000);
    // Levels are counted from 0 here, so 2 is the third level.
    Prefs::SetInt("levelNoPref", 2);
    Prefs::SetInt("levelprogressNo", 2);
    Prefs::SetInt("baseLevelNopref", 2);
    // This has to cover the cash level-up clicked below.
    Prefs::SetInt("cashPref", 150);
    // An ad must be ready for the popup's video button to have something to play.
    world->sdk().rewardedReady = true;
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1.5f);
    // Menu, card grid, item page and level-up button are reached one after another; each click
    // needs the screen opened by the one before, hence the waits.
    ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
    world->Seconds(0.5f);
    ASSERT_TRUE(world->Click("/HUD/Canvas/Armory/ArmoryPanel/Bomb0"));
    world->Seconds(0.5f);
    ASSERT_TRUE(world->Click("/HUD/Canvas/Armory/ItemPage/Details/LevelUp/Cash"));
    // The level-up has to be finished before the card counts are read, as they are compared for
    // the new level.
    world->Seconds(3);
    armory = ArmoryUI::Current();
    ASSERT_TRUE(armory);
    bomb = armory->CurrentArmoryItem.get();
    ASSERT_TRUE(bomb);
    // A precondition of all the tests: with enough cards the page would have no shortage to open
    // the popup for.
    ASSERT_LT(bomb->currentCard, bomb->totalCard) << "the next level lacks cards";
    popups = PopupManager::Live();
    ASSERT_TRUE(popups) << "the popups are part of the game from its start";
  }
  // False for a missing object as well as for one hidden by itself or by a parent.
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  // Looked up afresh on each call, so no pointer to the panel is kept across opening and closing.
  // OpenFromThePage checks that it is not null.
  PopupNeedCardsPanel* Popup() const { return world->Find<PopupNeedCardsPanel>(kNeedCardsPopup); }
  void OpenFromThePage() {
    ASSERT_TRUE(world->Click(kPageCards));
    world->Seconds(0.5f);
    ASSERT_TRUE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards));
    ASSERT_TRUE(Popup());
  }

  std::unique_ptr<eng::testing::World> world;
  ArmoryUI* armory = nullptr;
  ArmoryItem* bomb = nullptr;
  PopupManager* popups = nullptr;
};

TEST_F(NeedCardsPopupTest, ThePagesCardsButtonOpensThePopupAboutItsItem) {
  BootOnTheBombPage();
  EXPECT_FALSE(Shown(kNeedCardsPopup));
  OpenFromThePage();
  // Compares pointers: the popup holds the armory's own item, not a copy, so a card granted
  // through it shows up in bomb.
  EXPECT_EQ(Popup()->ItemData(), bomb);
  EXPECT_EQ(popups->openSecondCount(), 1);
  for (const char* label : {"Title", "VideoButton/Text", "Offer/Text", "PlayButton/Text", "NoThanks/Text"})
    EXPECT_TRUE(Shown(std::string(kNeedCardsPopup) + "/" + label)) << label;

  // NO THANKS closes the popup and leaves the armory's page open.
  ASSERT_TRUE(world->Click(std::string(kNeedCardsPopup) + "/NoThanks"));
  world->Seconds(0.5f);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards));
  EXPECT_FALSE(Shown(kNeedCardsPopup));
  EXPECT_TRUE(Shown("/HUD/Canvas/Armory/ItemPage"));
}

TEST_F(NeedCardsPopupTest, AnItemCardsOwnButtonAlsoMakesItTheOneCardCratesItem) {
  BootOnTheBombPage();
  // The button under test sits on the item's card in the grid, so the page has to be left first.
  ASSERT_TRUE(world->Click("/HUD/Canvas/Armory/ItemPage/Back"));
  world->Seconds(0.5f);
  LootManager* loot = armory->lootM.get();
  ASSERT_TRUE(loot);
  // Cleared so that the item found at the end can only have been set by this click and not by an
  // earlier step.
  loot->OnlyOneItem = nullptr;
  ASSERT_TRUE(world->Click("/HUD/Canvas/Armory/ArmoryPanel/Bomb0/Upgrade/Cards"));
  world->Seconds(0.5f);
  ASSERT_TRUE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards));
  EXPECT_EQ(Popup()->ItemData(), bomb);
  EXPECT_EQ(loot->OnlyOneItem.get(), bomb);
}

TEST_F(NeedCardsPopupTest, TheVideoClosesThePopupFirstAndGrantsExactlyOneCard) {
  // Both outcomes run from a fresh boot, so the card count before the video is the same kind of
  // starting point each time.
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    BootOnTheBombPage();
    const int before = bomb->currentCard;
    OpenFromThePage();
    world->sdk().rewardEarned = watched;
    // The ad stays open for 30 frames, so the check one frame after the click falls while it is
    // still running.
    world->sdk().adCloseAfterFrames = 30;
    ASSERT_TRUE(world->Click(std::string(kNeedCardsPopup) + "/VideoButton"));
    world->Frames(1);
    EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards)) << "closed before the video plays";
    // Long enough for the ad to close and for the card to be granted, if there is one.
    world->Seconds(4);
    EXPECT_EQ(bomb->currentCard, before + (watched ? 1 : 0));
    EXPECT_FALSE(Shown(kNeedCardsPopup));
    EXPECT_TRUE(Shown("/HUD/Canvas/Armory/ItemPage")) << "the armory stays open";
    // Destroyed before the next boot. Assigning a new world there would build it while the old one
    // still existed, and two worlds would be alive at once.
    world.reset();
  }
}

TEST_F(NeedCardsPopupTest, PlayALevelClosesTheArmory) {
  BootOnTheBombPage();
  OpenFromThePage();
  ASSERT_TRUE(world->Click(std::string(kNeedCardsPopup) + "/PlayButton"));
  world->Seconds(0.5f);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards));
  // Both the grid and the item page have to be gone; closing the page alone would leave the player
  // in the armory.
  EXPECT_FALSE(Shown("/HUD/Canvas/Armory/ArmoryPanel"));
  EXPECT_FALSE(Shown("/HUD/Canvas/Armory/ItemPage"));
  EXPECT_TRUE(Shown("/HUD/Canvas/Menu/StartButton")) << "back in the level's menu";
}

TEST_F(NeedCardsPopupTest, TheCardPackOpensAShopCrateOverTheArmoryAndReturnsToIt) {
  BootOnTheBombPage();
  OpenFromThePage();
  ASSERT_TRUE(world->Click(std::string(kNeedCardsPopup) + "/Offer"));
  // One frame is enough for the popup to close, while the crate is given a further second to
  // appear.
  world->Frames(1);
  EXPECT_FALSE(popups->IsOpen(PopupManager::PopupType::PopupNeedCards)) << "the popup makes way for the crate";
  EXPECT_FALSE(Shown(kNeedCardsPopup));
  world->Seconds(1);
  LootManager* loot = armory->lootM.get();
  ASSERT_TRUE(loot);
  EXPECT_TRUE(loot->isShopOpen) << "the crate opens in shop mode";
  EXPECT_TRUE(Shown("/HUD/Canvas/LootCrate"));
  // Checked while the crate is open, so that its absence at the end shows that closing removed it
  // and not that it was never set.
  EXPECT_TRUE(loot->OnClose) << "the crate's close action reports to the popup";
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Crate"));
  // The crate is opened by the click and needs this time before its continue button can be
  // pressed.
  world->Seconds(6);
  ASSERT_TRUE(world->Click("/HUD/Canvas/LootCrate/Buttons/Continue"));
  world->Seconds(1);
  EXPECT_FALSE(Shown("/HUD/Canvas/LootCrate"));
  EXPECT_TRUE(Shown("/HUD/Canvas/Armory/ItemPage")) << "back on the item's page";
  EXPECT_FALSE(loot->OnClose) << "the close action ran once and was dropped";
}

}  // namespace
