// The armory screen of the shipped level scene, as a player at the third level
// uses it: a level-up is saved whole when its button is pressed, the tap
// re-checks the cash, input blocked by the cash-spend animation comes back in
// bounded time, the loadout card and its grid card keep one count, a card
// waiting for its video unlock lowers the unlocked count once, the page never
// fills more rows than it has, the haptic alternates, the badges follow the
// store's record, and closing the armory lands in the base when a landing
// was due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/metamanager.h"
#include "engine/core/GameObject.h"
#include "engine/device/Haptics.h"
#include "engine/loop/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/audio/VibrationManager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ui/ArmoryItemPanel.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Full scene paths, to which the tests append a card's name and the button below it, as in
// "/Bomb0/Upgrade/Cash".
constexpr const char* kPanel = "/HUD/Canvas/Armory/ArmoryPanel";
constexpr const char* kPage = "/HUD/Canvas/Armory/ItemPage";

// The fixture has no SetUp: a test calls Boot first with the cash it needs, and until then the
// pointers below are null. Tests then act either through world->Click, as a player would, or by
// calling a method directly when the rule under test lies behind the button.
class ArmoryScreenTest : public ::testing::Test {
 protected:
  // Prefs are written before BootFromData so that the level scene starts from them, and the
  // simulated second lets that scene come up before it is searched. The level counts from 0, so
  // the default 2 is the third level. A second call replaces the world, so pointers taken from the
  // earlier one must not be used again.
  void Boot(int cash, int level = 2) {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    Prefs::SetInt("levelNoPref", level);
    Prefs::SetInt("cashPref", cash);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    armory = world->Find<ArmoryUI>("/HUD/Canvas/Armory");
    store = world->Find<ArmoryDataSaver>("ArmoryStore");
    hud = IngameUI::Instance.get();
    ASSERT_TRUE(armory && store && hud);
  }
  ArmoryItem* Card(const std::string& name) { return world->Find<ArmoryItem>(std::string(kPanel) + "/" + name); }
  // Asks for activeInHierarchy, so an active object under a hidden parent counts as not shown, and
  // so does a path that finds nothing.
  bool Shown(const std::string& path) {
    GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  // Reads the level from the file on disk rather than from the store, which proves that the save
  // was written. The searched key is 12 characters long, so p starts at the first number and moves
  // past one comma per bomb: in "upgrades":[1,0,4] bomb 2 gives 4, as stoi stops at the bracket.
  // The key and bracket must stand without spaces between them, and bomb must be an index inside
  // the array. Gives -1 when the key is absent.
  int SavedBombLevel(int bomb) {
    const std::string text = File::ReadAllText(Application::persistentDataPath() + "/ArmoryRocket.json");
    const std::size_t at = text.find("\"upgrades\":[");
    if (at == std::string::npos) return -1;
    std::size_t p = at + 12;
    for (int i = 0; i < bomb; ++i) p = text.find(',', p) + 1;
    return std::stoi(text.substr(p));
  }

  // Owns the running game. The three pointers below are borrowed from its loaded scene, so a test
  // that loads a scene again has to look its objects up anew.
  std::unique_ptr<eng::testing::World> world;
  ArmoryUI* armory = nullptr;
  ArmoryDataSaver* store = nullptr;
  IngameUI* hud = nullptr;
};

}  // namespace

TEST_F(ArmoryScreenTest, ACashLevelUpIsSavedWholeWhenItsButtonIsPressed) {
  Boot(150);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ArmoryItem* bomb = Card("Bomb0");
  ASSERT_TRUE(bomb && bomb->canUpgrade);
  EXPECT_EQ(bomb->currentPrice, 100);
  // No frame may be stepped between this click and the checks below, or they would no longer show
  // that the save happens at the press. The price of 100 leaves 50 of the 150.
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb0/Upgrade/Cash"));
  // The same frame: the cash, the level and the cards are saved, before
  // the animation lands (a kill or a scene load now loses nothing).
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 50);
  // The first argument is the category, 0 for bombs, and the second the item's index in it.
  EXPECT_EQ(store->GetArmoryItemLevel(0, 0), 1);
  EXPECT_EQ(SavedBombLevel(0), 1);
  EXPECT_EQ(store->GetItemCurrentCards(0, 0), 0);
  EXPECT_EQ(bomb->currentPrice, 200) << "the next level's price";
  EXPECT_FALSE(Shown("/EventSystem")) << "input waits for the animation";
  // Leaves the scene while the animation is still running; the cash and the file must read the
  // same afterwards.
  SceneManager::LoadScene(1);
  world->Seconds(1);
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 50);
  EXPECT_EQ(SavedBombLevel(0), 1);
}

TEST_F(ArmoryScreenTest, TheTapRechecksTheCashAndShortCashTakesTheVideoPath) {
  Boot(150);
  ArmoryItem* bomb = Card("Bomb0");
  ASSERT_TRUE(bomb && bomb->canUpgrade && !bomb->isRv) << "shown as a cash upgrade";
  hud->SetCashValue(99, true);  // the balance falls after the state was shown
  // A video is ready but ends without its reward, so the video path is entered and must grant
  // nothing.
  world->sdk().rewardedReady = true;
  world->sdk().rewardEarned = false;
  // Called directly, with the card still in the state worked out for 150 cash, so the method
  // itself has to notice that 99 is below the price of 100.
  bomb->UpgardeLevel();
  world->Seconds(1);
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 99) << "no cash taken, none below 0";
  EXPECT_EQ(store->GetArmoryItemLevel(0, 0), 0) << "a declined video changes nothing";
  EXPECT_TRUE(bomb->isRv);
}

TEST_F(ArmoryScreenTest, InputBlockedByTheCashSpendAnimationComesBackWhenItNeverLands) {
  Boot(150);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  // An emitter that never finishes.
  ParticleSystem* money = armory->MoneyFillParticle->particleSystem();
  ASSERT_NE(money, nullptr);
  money->main.loop = true;
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb0/Upgrade/Cash"));
  EXPECT_FALSE(Shown("/EventSystem"));
  // The two waits probe half a second before the limit and half a second after it. The limit is
  // read from the armory, so the test follows a change to it.
  world->Seconds(armory->inputBlockLimit - 0.5f);
  EXPECT_FALSE(Shown("/EventSystem"));
  world->Seconds(1);
  EXPECT_TRUE(Shown("/EventSystem")) << "input is back after the limit";
  EXPECT_FALSE(Card("Bomb0")->isAnimating);
  EXPECT_EQ(store->GetArmoryItemLevel(0, 0), 1) << "the level-up itself was not lost";
}

TEST_F(ArmoryScreenTest, APageLevelUpLandsAndInputComesBack) {
  Boot(150);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb0"));
  ASSERT_TRUE(armory->isInfoPanelOpen);
  // The page's own button is used here instead of the card's; both paths must block input and
  // release it again.
  ASSERT_TRUE(world->Click(std::string(kPage) + "/Details/LevelUp/Cash"));
  EXPECT_TRUE(armory->isAnimating);
  armory->UpgradeCurrentArmoryItem();  // a second tap before the landing is ignored
  world->Seconds(2);
  EXPECT_TRUE(Shown("/EventSystem"));
  EXPECT_FALSE(armory->isAnimating);
  EXPECT_EQ(store->GetArmoryItemLevel(0, 0), 1) << "one level for one paid tap";
  EXPECT_EQ(Prefs::GetInt("cashPref", -1), 50);
  // The shown level is one above the stored one, so stored level 1 reads "Level 2".
  EXPECT_EQ(armory->armoryItem->LevelText->text, "Level 2");
  EXPECT_EQ(armory->armoryItem->ProgressCardsText->text, "0/4") << "the page shows the next level's cards";
}

TEST_F(ArmoryScreenTest, TwoQuickUpgradesVibrateOnce) {
  Boot(100000);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  // Taken after the armory is open, so a vibration from opening it is not counted.
  const std::size_t before = world->haptics().size();
  Card("Bomb0")->currentCard = 100;  // cards for two levels
  // The count was written straight into the card, so its upgrade state has to be worked out again
  // before the button is pressed. The two levels need 2 and 4 cards.
  Card("Bomb0")->CheckCardVal();
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb0/Upgrade/Cash"));
  world->Seconds(2);
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb0/Upgrade/Cash"));
  world->Seconds(2);
  EXPECT_EQ(store->GetArmoryItemLevel(0, 0), 2);
  // One vibration for two level-ups: the haptic is given on one of them and skipped on the other.
  EXPECT_EQ(world->haptics().size() - before, 1u);
}

TEST_F(ArmoryScreenTest, TheLoadoutCardAndItsGridCardKeepOneCount) {
  Boot(100000);
  ArmoryItem* loadout = world->Find<ArmoryItem>("/HUD/Canvas/Menu/ArmoryMenu/LoadoutCards/LoadoutBomb");
  ArmoryItem* grid = Card("Bomb0");
  ASSERT_TRUE(loadout && grid);
  EXPECT_EQ(loadout->referenceArmory.get(), grid);
  // The store is changed behind both cards, so both must reload their counts before the upgrade
  // state is checked.
  store->SetItemCards(0, 0, 7);
  grid->GetCardsData();
  loadout->GetCardsData();
  loadout->CheckCardVal();
  ASSERT_TRUE(loadout->canUpgrade);
  loadout->UpgardeLevel();
  world->Seconds(2);
  // Had both cards paid for the same level-up, 3 would be left.
  EXPECT_EQ(store->GetItemCurrentCards(0, 0), 5) << "7 held, 2 spent once";
  EXPECT_EQ(grid->currentCard, 5);
  EXPECT_EQ(loadout->currentCard, 5);
  EXPECT_EQ(grid->currentLevel, 1);
  EXPECT_EQ(loadout->currentLevel, 1);
  EXPECT_EQ(grid->cardText->text, loadout->cardText->text);
  // And the other way round.
  grid->UpgardeLevel();
  world->Seconds(2);
  // The second level costs 4 cards, so 5 falls to 1, and the loadout card must follow although the
  // grid card did the spending.
  EXPECT_EQ(store->GetItemCurrentCards(0, 0), 1);
  EXPECT_EQ(loadout->currentCard, 1);
  EXPECT_EQ(loadout->currentLevel, 2);
}

TEST_F(ArmoryScreenTest, ACardWaitingForItsVideoLowersTheUnlockedCountOnce) {
  Boot(0);
  ArmoryItem* gas = Card("Bomb1");
  ASSERT_TRUE(gas && gas->isRvLocked) << "the second bomb waits for its video";
  // Taken after loading, when the waiting card has already been left out of the count; enabling it
  // again must not subtract it a second time.
  const int count = store->totalItemsUnlocked;
  for (int i = 0; i < 5; ++i) gas->EnableItem(true);
  EXPECT_EQ(store->totalItemsUnlocked, count);
  world->sdk().rewardedReady = true;
  world->sdk().rewardEarned = true;
  gas->UnlockRVItem();
  world->Seconds(2);
  EXPECT_FALSE(gas->isRvLocked);
  EXPECT_EQ(store->totalItemsUnlocked, count + 1);
  EXPECT_TRUE(store->CheckItemPurchased(0, 1));
  EXPECT_EQ(store->rocket.currentRocketNo, 1) << "the unlocked bomb is equipped";
  // Enabling the card once more after the unlock must not add it twice either.
  gas->EnableItem(true);
  EXPECT_EQ(store->totalItemsUnlocked, count + 1);
}

TEST_F(ArmoryScreenTest, ThePageFillsNoMoreAbilityRowsThanItHasAndSaysSoOnce) {
  Boot(0);
  ArmoryItemPanel* page = armory->armoryItem.get();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->abilities.size(), 3u);
  page->SetItemInfo(nullptr, "Test", "", 1);
  world->ClearLogs();
  // Six rows are offered to a page with three. The values 0, 1 and 2 fill it and 3 to 5 are
  // dropped; the third row reading "2" shows that later calls do not overwrite it.
  for (int i = 0; i < 6; ++i) page->SetAbilitiesInfo(nullptr, "Row", static_cast<float>(i), 0, false);
  EXPECT_EQ(page->AddedAbility, 3);
  EXPECT_EQ(page->abilities[2].currentLeveltext->text, "2");
  int warnings = 0;
  for (const std::string& line : world->LogTexts(LogType::Warning))
    if (line.find("ability rows") != std::string::npos) ++warnings;
  // Three calls are refused but one warning is logged. The log was cleared just before the loop,
  // so earlier warnings do not count.
  EXPECT_EQ(warnings, 1);
}

TEST_F(ArmoryScreenTest, PagingWrapsThroughTheCategory) {
  Boot(0);
  ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton"));
  ASSERT_TRUE(world->Click(std::string(kPanel) + "/Bomb7"));
  world->Seconds(0.6f);  // the page slides in
  EXPECT_EQ(armory->armoryItem->BaseLockedObjText->text, "Reach Base Level 12");
  ASSERT_TRUE(world->Click(std::string(kPage) + "/Details/Next"));
  world->Seconds(0.1f);
  // Bomb7 is the last of its category, so Next wraps to index 0, and Previous from there wraps
  // back to 7.
  EXPECT_EQ(armory->CurrentArmoryItem.get(), Card("Bomb0"));
  EXPECT_EQ(armory->armoryItem->TitleText->text, "Fire Bomb") << "the display name, not the title";
  EXPECT_EQ(Card("Bomb0")->itemName, "Rocket1_Fire") << "the analytics name stays the title";
  ASSERT_TRUE(world->Click(std::string(kPage) + "/Details/Previous"));
  EXPECT_EQ(armory->CurrentArmoryItem.get(), Card("Bomb7"))
      << armory->CurrentArmoryItem->itemIndex << " " << armory->CurrentArmoryItem->categoryNo;
}

TEST_F(ArmoryScreenTest, TheBadgesFollowTheStoresRecordAndOpeningClearsTheNewItemBadge) {
  struct Case {
    bool isNew, upgrade, newShown, upgradeShown;
  };
  // The fields are the two flags set in the store, then the two badges expected. With both flags
  // set the new-item badge wins and the upgrade badge stays hidden.
  for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false}, Case{false, true, false, true},
                       Case{true, true, true, false}}) {
    // Starts a fresh world per case, so flags and badges from the case before do not carry over.
    Boot(0);
    store->indicators.isNewItem = c.isNew;
    store->indicators.isItemUpgrade = c.upgrade;
    armory->CheckIndicators();
    EXPECT_EQ(armory->newItemIndicator->activeSelf(), c.newShown);
    EXPECT_EQ(armory->upgradeIndicator->activeSelf(), c.upgradeShown);
    armory->OpenArmory(false);
    EXPECT_FALSE(store->indicators.isNewItem);
    EXPECT_FALSE(armory->newItemIndicator->activeSelf() && c.isNew);
  }
}

TEST_F(ArmoryScreenTest, TheUpgradeBadgeShowsWhileAnItemCanBeLevelledWithCash) {
  Boot(100);
  armory->CheckCloseIndi();
  // Exactly the price is enough: 100 lights the badge, and 99 below puts it out.
  EXPECT_TRUE(store->indicators.isItemUpgrade) << "the first bomb's 100 is held";
  EXPECT_TRUE(armory->upgradeIndicator->activeSelf());
  hud->SetCashValue(99, true);
  // The cards have to be checked against the new balance first, as the badge is then derived from
  // what they can afford.
  armory->CheckCardsEconomy();
  armory->CheckCloseIndi();
  EXPECT_FALSE(store->indicators.isItemUpgrade);
  EXPECT_FALSE(armory->upgradeIndicator->activeSelf());
}

TEST_F(ArmoryScreenTest, ClosingWithADueLandingClearsTheFlagAndLoadsTheBase) {
  Boot(0);
  armory->OpenArmory(false);
  // The flag is static and outlives a scene, so closing must clear it before the base loads, or
  // the landing would still be due later.
  metamanager::hangerForceLand = true;
  armory->CloseArmory();
  EXPECT_FALSE(metamanager::hangerForceLand);
  // Checked before time moves on, while the level's HUD is still the loaded one.
  EXPECT_TRUE(hud->loadingPanel->activeSelf());
  world->Seconds(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), metamanager::kBaseScene);
}

TEST_F(ArmoryScreenTest, TheCrateScreensArmoryButtonOpensTheArmoryInTheNextLevelOnce) {
  Boot(0);
  auto* crate = world->Find<LootManager>("/HUD/Canvas/LootCrate");
  ASSERT_TRUE(crate);
  crate->ArmoryButton();  // the crate screen's Armory button
  // This static flag carries the request across the scene load; the next level's armory opens
  // because of it and resets it.
  EXPECT_TRUE(IngameUI::showAds);
  SceneManager::LoadScene(1);  // the next level, after the offers and ads between levels
  world->Seconds(1);
  ArmoryUI* next = world->Find<ArmoryUI>("/HUD/Canvas/Armory");
  ASSERT_TRUE(next);
  EXPECT_FALSE(IngameUI::showAds);
  EXPECT_TRUE(next->armoryPanel->activeSelf());
  next->CloseArmory();
  EXPECT_FALSE(next->armoryPanel->activeSelf());
  EXPECT_TRUE(next->menuPanel->activeSelf());
  // A further load without a new request must leave the armory closed.
  SceneManager::LoadScene(1);
  world->Seconds(1);
  next = world->Find<ArmoryUI>("/HUD/Canvas/Armory");
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->armoryPanel->activeSelf()) << "the flag was cleared";
}
