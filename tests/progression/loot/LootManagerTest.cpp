// The crate manager of the shipped level scene: the need-cards popup's card
// offer opens a crate in shop mode and reports when it closes, a star crate
// from the shop raises the crate level, a newly unlocked item is dealt first
// in three crates, the locked bonus cards follow their crate counter, the
// first predefined crate stands for crate level 0, and a fixed crate without
// slots deals nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "gameui/PopupNeedCardsPanel.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LockItemCards.h"
#include "progression/loot/LootManager.h"
#include "progression/loot/armoryCardItems.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kCrate = "/HUD/Canvas/LootCrate";

// Each test fills remote first if it needs config values, then calls Boot itself, because the
// world is built and the scene loaded there. SetUp would run too early for that. A crate then goes
// through two steps the tests can act between: opening draws its items, and the tap reveals and
// books them.
class LootManagerTest : public ::testing::Test {
 protected:
  // Remote values and the level preference go in before BootFromData, so the scene already finds
  // them when it loads. The function returns void because gtest's ASSERT macros need that.
  void Boot(int level = 2) {
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    for (const auto& [key, value] : remote) world->sdk().remoteValues[key] = value;
    Prefs::SetInt("levelNoPref", level);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = IngameUI::Instance.get();
    armory = world->Find<ArmoryUI>("/HUD/Canvas/Armory");
    loot = world->Find<LootManager>(kCrate);
    store = world->Find<ArmoryDataSaver>("ArmoryStore");
    ASSERT_TRUE(hud && armory && loot && store);
  }
  // Taps the crate open and waits for the reveal's buttons.
  void TapAndReveal() {
    // The wait lets the opened crate become ready for its tap. The five seconds after it cover the
    // reveal and the count-up, so callers may read final texts and press the buttons at once.
    world->Seconds(1);
    ASSERT_TRUE(world->Click(std::string(kCrate) + "/Crate"));
    world->Seconds(5);
  }
  // Counts the visible tiles of both lists, with an empty entry adding 0. Bonus and extra cards
  // live in LockCardsObj and are left out.
  int Dealt() const {
    int n = 0;
    for (const auto& tile : loot->Cards) n += tile && tile->gameObject()->activeSelf();
    for (const auto& tile : loot->NewCards) n += tile && tile->gameObject()->activeSelf();
    return n;
  }

  std::vector<std::pair<std::string, std::string>> remote;
  // Owns the scene that the raw pointers below point into, so they are valid only while this world
  // lives.
  std::unique_ptr<eng::testing::World> world;
  IngameUI* hud = nullptr;
  ArmoryUI* armory = nullptr;
  LootManager* loot = nullptr;
  ArmoryDataSaver* store = nullptr;
};

}  // namespace

TEST_F(LootManagerTest, TheNeedCardsPopupsCardOfferOpensACrateInShopModeAndReportsItsClose) {
  Boot();
  GameObject* host = new GameObject("PopupNeedCards");  // owned by the scene
  auto* popup = host->AddComponent<PopupNeedCardsPanel>();
  std::vector<PopupNeedCardsPanel::OnClickType> reports;
  popup->OnClick = [&](PopupNeedCardsPanel::OnClickType t) { reports.push_back(t); };
  popup->CardOfferTaken();
  EXPECT_TRUE(loot->isShopOpen);
  EXPECT_EQ(loot->cratesVariation, LootManager::crates::LootBox);
  // The items are already drawn when the crate opens, before any tap.
  EXPECT_FALSE(loot->RandomLootItems.empty()) << "a kind-1 crate is always random";
  TapAndReveal();
  EXPECT_GT(Dealt(), 0);
  // The reveal alone must not report. The popup hears of the offer when Continue closes the crate,
  // and then exactly once.
  EXPECT_TRUE(reports.empty());
  ASSERT_TRUE(world->Click(std::string(kCrate) + "/Buttons/Continue"));
  EXPECT_EQ(reports, (std::vector<PopupNeedCardsPanel::OnClickType>{PopupNeedCardsPanel::OnClickType::OfferTaken}));
  EXPECT_FALSE(world->FindObject(kCrate)->activeSelf());
  // The close action was the offer's crate's: another shop crate reports nothing.
  hud->OpenLootBox(1, true);
  TapAndReveal();
  ASSERT_TRUE(world->Click(std::string(kCrate) + "/Buttons/Continue"));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(LootManagerTest, AStarCrateFromTheShopRaisesTheCrateLevelAndAWinsDoesNot) {
  Boot();
  const int before = store->lootBox.StarsLevel;
  // The won crate is opened first so that one starting value serves both checks: it leaves the
  // level at before, and the shop crate then makes it before + 1.
  hud->OpenLootBox(0, false);
  EXPECT_EQ(store->lootBox.StarsLevel, before);
  hud->OpenLootBox(0, true);
  EXPECT_EQ(store->lootBox.StarsLevel, before + 1);
}

TEST_F(LootManagerTest, ANewlyUnlockedItemIsDealtFirstInEachOfTheNextThreeCrates) {
  Boot();
  ArmoryItem* bomb = armory->rocketItems.empty() ? nullptr : armory->rocketItems[0].get();
  ASSERT_TRUE(bomb);
  // Category 0 is the bombs. The store only lists the entry here; LoadnewlyUnlockedCards then sets
  // the flag on the item, which the crate's draw goes by.
  store->AddNewlyUnlockedCard(0, 0);
  store->LoadnewlyUnlockedCards(armory->rocketItems, armory->planeItems, armory->gunItems);
  ASSERT_TRUE(bomb->isNewlyUnlocked);
  // An entry lasts three crates and each opening uses one up: 3, 2, 1, 0. The bomb therefore leads
  // crates 0 to 2, while its flag, read after the opening, is already down after crate 2. The
  // fourth crate checks that it stays down. No tap is needed, since the draw happens on opening.
  for (int crate = 0; crate < 4; ++crate) {
    SCOPED_TRACE(crate);
    hud->OpenLootBox(1, false);
    // Must be fatal: front() on an empty vector is undefined.
    ASSERT_FALSE(loot->RandomLootItems.empty());
    if (crate < 3) {
      EXPECT_EQ(loot->RandomLootItems.front().get(), bomb);
    }
    EXPECT_EQ(bomb->isNewlyUnlocked, crate < 2);
  }
  EXPECT_TRUE(store->cards.NewlyUnlockedCards.empty()) << "the store's entry went with the third crate";
}

TEST_F(LootManagerTest, LockedBonusCardsShowFromTheThirdQualifyingCrateAndSpendTheWholeBudget) {
  // Set before Boot, which hands the pairs to the SDK. With the chest value 3 the counter goes
  // from 0 to 1 to 2 without bonus cards, then stays at 2 while the crates show them.
  remote = {{"locked_equip_cards_eb", "100"},
            {"locked_equip_cards_chest_eb", "3"},
            {"locked_equip_cards_seq_eb", "2"},
            {"locked_equip_cards_bonus_eb", "2"},
            {"locked_equip_cards_reward_max_eb", "5"}};
  Boot();
  std::vector<int> bonus, counter;
  for (int crate = 0; crate < 4; ++crate) {
    hud->OpenLootBox(0, false);
    TapAndReveal();
    // Read after the reveal, when the bonus cards exist. The fourth crate gives 2 again and not 4,
    // so the cards of the crate before must not pile up in the list.
    bonus.push_back(static_cast<int>(loot->LockCardsObj.size()));
    counter.push_back(Prefs::GetInt("LockedCardOpenIndex", 0));
    if (crate >= 2) {
      EXPECT_TRUE(loot->isNeedLockItem);
    }
  }
  EXPECT_EQ(bonus, (std::vector<int>{0, 0, 2, 2}));
  EXPECT_EQ(counter, (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(LootManagerTest, CrateLevelZeroOpensTheFirstPredefinedCrate) {
  Boot();
  // Set before the opening, because the crate level decides which predefined crate is dealt.
  store->lootBox.StarsLevel = 0;
  hud->OpenLootBox(0, false);
  TapAndReveal();
  ASSERT_GE(loot->Cards.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    armoryCardItems* tile = loot->Cards[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->gameObject()->activeSelf());
    ASSERT_TRUE(tile->item);
    EXPECT_EQ(tile->item.get(), loot->predefinedLoot[0].lootItems[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(static_cast<int>(tile->AddCount), loot->predefinedLoot[0].Cards[static_cast<std::size_t>(i)]);
    EXPECT_EQ(tile->AddCountText->text, std::to_string(loot->predefinedLoot[0].Cards[static_cast<std::size_t>(i)]))
        << "the count-up reached the added cards";
  }
  EXPECT_FALSE(loot->Cards[3]->gameObject()->activeSelf());
}

TEST_F(LootManagerTest, AFixedCrateWithoutSlotsDealsNothingAndTheScreenStillLeaves) {
  Boot();
  hud->OpenLootBox(5, false);  // the half crate: min(3 fixed cards, unlocked items)
  // The opening has already drawn with the real number of unlocked items, so the crate is reset
  // and drawn again with none: min(3, 0) = 0 slots.
  loot->ResetLootBox();
  store->totalItemsUnlocked = 0;
  loot->SetRandomLoot();
  EXPECT_EQ(loot->randomLootBoxCount, 0);
  EXPECT_TRUE(loot->RandomLootItems.empty());
  TapAndReveal();
  EXPECT_EQ(Dealt(), 0);
  // Even with no tile to show, the reveal has to bring up Continue, or the player could not leave
  // the screen.
  EXPECT_TRUE(world->Click(std::string(kCrate) + "/Buttons/Continue"));
}

TEST_F(LootManagerTest, AnotherCrateInARowShowsTheNextCrateButtonAndTheLastOneContinue) {
  Boot();
  // Two crates in a row: the first takes the total from 2 to 1, so another follows, and the second
  // takes it from 1 to 0, so Continue appears instead of NextCrate.
  loot->totalLootBoxes = 2;
  hud->OpenLootBox(1, false);
  TapAndReveal();
  EXPECT_TRUE(world->FindObject(std::string(kCrate) + "/Buttons/NextCrate")->activeSelf());
  EXPECT_FALSE(world->FindObject(std::string(kCrate) + "/Buttons/Continue")->activeSelf());
  ASSERT_TRUE(world->Click(std::string(kCrate) + "/Buttons/NextCrate"));
  EXPECT_FALSE(loot->canOpenLoot) << "the next crate waits for its tap";
  EXPECT_FALSE(world->FindObject(std::string(kCrate) + "/Buttons")->activeSelf());
  TapAndReveal();
  EXPECT_GT(Dealt(), 0);
  EXPECT_FALSE(world->FindObject(std::string(kCrate) + "/Buttons/NextCrate")->activeSelf());
  EXPECT_TRUE(world->FindObject(std::string(kCrate) + "/Buttons/Continue")->activeSelf());
  EXPECT_EQ(loot->totalLootBoxes, 0);
}

TEST_F(LootManagerTest, TheOneCardCrateDealsOneCardOfItsItemOnTheCentreSlot) {
  Boot();
  ArmoryItem* gun = armory->gunItems.empty() ? nullptr : armory->gunItems[0].get();
  ASSERT_TRUE(gun);
  const int before = gun->currentCard;
  // Has to be set before the crate opens, since it names the item the one-card crate deals.
  loot->OnlyOneItem = gun;
  hud->OpenLootBoxFromShop();
  TapAndReveal();
  armoryCardItems* tile = loot->Cards[0].get();
  ASSERT_TRUE(tile && tile->gameObject()->activeSelf());
  EXPECT_EQ(tile->item.get(), gun);
  EXPECT_EQ(tile->movePos.get(), loot->CardPos[4].get());
  EXPECT_EQ(gun->currentCard, before + 1);
  // The card must reach the store's record as well as the item in the armory, because the two hold
  // separate counts.
  EXPECT_EQ(store->GetItemCurrentCards(2, gun->itemIndex), before + 1);
  EXPECT_FALSE(loot->_OnlyOne) << "one-card mode ends with the reveal";
  EXPECT_EQ(Dealt(), 1);
}

TEST_F(LootManagerTest, OrdinaryItemsComeBeforeExcessOnesAndTheFewestExcessCardsWin) {
  Boot();
  ASSERT_GE(armory->rocketItems.size(), 3u);
  ArmoryItem* a = armory->rocketItems[0].get();
  ArmoryItem* b = armory->rocketItems[1].get();
  ArmoryItem* c = armory->rocketItems[2].get();
  // With both flags down, excessCards alone decides which pool each item joins.
  for (ArmoryItem* item : {a, b, c}) {
    item->isNewlyUnlocked = false;
    item->isRvLocked = false;
  }
  a->excessCards = 30;
  b->excessCards = 15;
  c->excessCards = 14;  // one short of excess: an ordinary item
  // Empties the pools filled so far, so that the draws below can find nothing but a, b and c.
  // Excess starts at 15: c with 14 is ordinary and comes first, then b with 15, then a with 30. A
  // drawn item leaves its pool, which is why the fourth draw returns null.
  loot->ResetLootItems();
  for (ArmoryItem* item : {a, b, c}) loot->AddLootItems(item);
  EXPECT_EQ(loot->ExcessCardsItems.size(), 2u);
  EXPECT_EQ(loot->AssingnRandomLoot(), c);
  EXPECT_EQ(loot->AssingnRandomLoot(), b);
  EXPECT_EQ(loot->AssingnRandomLoot(), a);
  EXPECT_EQ(loot->AssingnRandomLoot(), nullptr) << "all pools empty: the slot stays empty";
}

TEST_F(LootManagerTest, TheDoubleButtonsSkipTicketBadgeFollowsTheTicketsHeld) {
  Boot();
  hud->OpenLootBox(1, false);
  EXPECT_FALSE(loot->OpenDoubleSkip->activeSelf());
  ASSERT_TRUE(gamemanager::Instance && gamemanager::Instance->iapData);
  gamemanager::Instance->iapData->AddSkipIts(1);
  // The badge is checked on a fresh opening after the ticket was added, so the crate is switched
  // off and opened once more.
  world->FindObject(kCrate)->SetActive(false);
  hud->OpenLootBox(1, false);
  EXPECT_TRUE(loot->OpenDoubleSkip->activeSelf());
}

TEST_F(LootManagerTest, ExtraCardsFromTheBaseLandOnAFilledSlotWithoutTheLockBadge) {
  // The factor is the base 1.5 plus step times base level, less 1. A step of 0 keeps it at 0.5
  // whatever the base level is.
  remote = {{"base_extra_cards_mult_eb", "true"},
            {"base_extra_cards_mult_base_eb", "1.5"},
            {"base_extra_cards_mult_step_eb", "0"}};
  Boot();
  hud->levelNoPref = 8;  // the extra cards come from level 8 on
  ArmoryItem* bomb = armory->rocketItems.empty() ? nullptr : armory->rocketItems[0].get();
  ASSERT_TRUE(bomb);
  hud->OpenLootBox(1, false);
  // Only the middle slot holds an item: the pools ran dry for the others.
  loot->RandomLootItems = {nullptr, bomb, nullptr};
  // Replaced between the opening, which draws, and the tap, which deals. The two 4s belong to
  // empty slots and must not count: the extra cards are 0.5 x 6 = 3, and the bomb gains 6 + 3 = 9
  // in all.
  loot->randomCardsValues = {4, 6, 4};
  const int before = bomb->currentCard;
  TapAndReveal();
  ASSERT_EQ(loot->LockCardsObj.size(), 1u);
  GameObject* extra = loot->LockCardsObj.front().get();
  ASSERT_TRUE(extra);
  auto* tile = extra->GetComponent<LockItemCards>();
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->item.get(), bomb);
  EXPECT_EQ(static_cast<int>(tile->AddCount), 3) << "0.5 x the 6 base cards of the filled slot";
  EXPECT_FALSE(extra->transform()->Find("ItemContainer/Lock")->gameObject()->activeSelf());
  EXPECT_EQ(tile->movePos.get(), loot->NewLockCardPos.front().get());
  EXPECT_EQ(bomb->currentCard, before + 6 + 3);
  EXPECT_TRUE(loot->isNeedLockItem) << "the extra cards use the bonus-row layout";
}

TEST_F(LootManagerTest, ATileCountsEightOfTenUpToThirteenFillsItsBarAndSetsTheUpgradeBadge) {
  Boot();
  hud->cashPref = 1000000;  // cash for any upgrade
  // Cleared first, so that a true value further down can only come from this crate.
  store->indicators.isItemUpgrade = false;
  store->lootBox.StarsLevel = 1;
  ArmoryItem* bomb = loot->predefinedLoot[0].lootItems[0].get();
  ASSERT_TRUE(bomb);
  hud->OpenLootBox(0, false);
  world->Seconds(1);
  // Changed after the opening and before the tap, so the reveal works with 8 of 10 cards held and
  // 5 to add.
  bomb->currentCard = 8;
  bomb->totalCard = 10;
  loot->predefinedLoot[0].Cards[0] = 5;
  ASSERT_TRUE(world->Click(std::string(kCrate) + "/Crate"));
  // Long enough for the tile to appear, too short for its first counted card. The text still says
  // 8/10, yet canUpgrade is already true, because the 5 cards are booked at once and 13 covers the
  // 10 needed.
  world->Seconds(1.1f);  // the reveal
  armoryCardItems* tile = loot->Cards[0].get();
  ASSERT_TRUE(tile && tile->item.get() == bomb);
  EXPECT_EQ(tile->cardCountText->text, "8/10");
  EXPECT_FLOAT_EQ(tile->CardFiller->fillAmount, 0.8f);
  EXPECT_TRUE(loot->canUpgrade);
  EXPECT_TRUE(store->indicators.isItemUpgrade) << "the player has the cash for the upgrade";
  // Five cards spread over 1.5 seconds make one every 0.3 seconds, so the count-up is long over.
  // The text goes past the target to 13/10, while the fill stops at 1.
  world->Seconds(4);
  EXPECT_EQ(tile->cardCountText->text, "13/10");
  EXPECT_EQ(tile->AddCountText->text, "5");
  EXPECT_FLOAT_EQ(tile->CardFiller->fillAmount, 1.f);
  EXPECT_EQ(tile->CardFiller->sprite.get(), tile->CompeleteSprite.get());
}
