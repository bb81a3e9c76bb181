// The upgrade-stats panel of the shipped level scene, with "upgrade_stats_eb"
// on: buying a level with cash (or not, without the cash), the free video
// level, what the run refreshes after a level, which cards the main menu
// shows, and the boss level's start-button-only menu.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/camera/Renderer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatCardUI.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"
#include "progression/upgradestats/ui/MainMenuCardsVisibilityController.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kPanel = "/HUD/Canvas/Menu/UpgradeStatsPanel";

std::string CardPath(const char* card, const char* child) {
  return std::string(kPanel) + "/Cards/" + card + "/" + child;
}

class UpgradeStatsPanel : public ::testing::Test {
 protected:
  void TearDown() override { UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true); }

  // Boots the shipped game at the given stats level with `cash`.
  void Boot(int cash, int statsLevel = 2) {
    w->sdk().remoteValues["upgrade_stats_eb"] = "true";
    Prefs::SetInt("cashPref", cash);
    Prefs::SetInt("upgradeStatsLevelNoPref", statsLevel);
    ASSERT_TRUE(w->BootFromData());
    w->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = w->Find<IngameUI>("HUD");
    panel = w->Find<GlobalUpgradeStatsPanelUI>(kPanel);
    stats = UpgradeStatsManager::Instance.get();
    ASSERT_TRUE(hud && panel && stats);
    ASSERT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy()) << "the menu shows the stats panel";
  }
  GlobalUpgradeStatCardUI* Card(UpgradeStatType type) const { return panel->GetCard(type); }
  int PlayedCount(const std::string& clip) const {
    int n = 0;
    for (const AudioLogEntry& e : w->audio()) n += e.clip == clip ? 1 : 0;
    return n;
  }

  // A new world, as a new start of the game.
  void Fresh() {
    w.reset();
    w = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  }

  std::unique_ptr<eng::testing::World> w = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  IngameUI* hud = nullptr;
  GlobalUpgradeStatsPanelUI* panel = nullptr;
  UpgradeStatsManager* stats = nullptr;
};

// A tap on a card's upgrade button buys the level when the cash covers its
// price, and only then; a tap that cannot be paid changes nothing and gets
// the denied pulse's sound.
TEST_F(UpgradeStatsPanel, AnUpgradeTapBuysOneLevelOnlyWhenTheCashCoversThePrice) {
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case c : {Case{5000, true}, Case{50, false}}) {
    SCOPED_TRACE(c.cash);
    Fresh();
    Boot(c.cash);
    GlobalUpgradeStatCardUI* fuel = Card(UpgradeStatType::Fuel);
    ASSERT_TRUE(fuel);
    const int price = stats->GetUpgradeCost(UpgradeStatType::Fuel);
    ASSERT_EQ(w->Find<Text>(CardPath("FuelCard", "Upgrade/Price/Cost"))->text, std::to_string(price));
    EXPECT_EQ(w->Find<Button>(CardPath("FuelCard", "Upgrade"))->interactable, c.bought);
    const int denied = PlayedCount("negative_upgrade");

    ASSERT_TRUE(w->Click(CardPath("FuelCard", "Upgrade")));
    w->Seconds(4);
    EXPECT_EQ(stats->GetLevel(UpgradeStatType::Fuel), c.bought ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("upgradeStatFuelLevel", 0), c.bought ? 1 : 0) << "the level is saved";
    EXPECT_EQ(hud->cashPref, c.bought ? c.cash - price : c.cash);
    EXPECT_EQ(Prefs::GetInt("cashPref", 0), hud->cashPref);
    EXPECT_EQ(w->Find<Text>(CardPath("FuelCard", "Level"))->text, c.bought ? "1" : "0");
    EXPECT_EQ(PlayedCount("negative_upgrade") - denied, c.bought ? 0 : 1);
    EXPECT_EQ(PlayedCount("ClickUpgrade") > 0, c.bought);
    EXPECT_EQ(PlayedCount("UpgradeStatFuel") > 0, c.bought) << "the stat's own sound follows the click";
    ASSERT_TRUE(EventSystem::current()) << "the input is back once the money stream has landed";
    EXPECT_FALSE(panel->IsMoneyStreamRunning());
  }
}

// After a Fuel level the run's fuel takes the new amount and the bar shows
// it full; after a Damage level that enters a new tier the bombs take the
// tier's mesh and the stack's values are recomputed.
TEST_F(UpgradeStatsPanel, ALevelRefreshesTheFuelBarOrTheBombStack) {
  Prefs::SetInt("upgradeStatDamageLevel", 5);
  Boot(100000);
  newrocketContrlr* stack = hud->rC.get();
  ASSERT_TRUE(stack && stack->planeFuelM && stack->fuelBarUI && stack->rocketM);
  const float fuelBefore = stack->planeFuelM->MaxFuel();

  ASSERT_TRUE(w->Click(CardPath("FuelCard", "Upgrade")));
  w->Seconds(3);
  EXPECT_GT(stats->GetFuelAmount(), fuelBefore);
  EXPECT_FLOAT_EQ(stack->planeFuelM->MaxFuel(), stats->GetFuelAmount());
  EXPECT_FLOAT_EQ(stack->planeFuelM->CurrentFuel(), stats->GetFuelAmount()) << "the tank is full again";
  EXPECT_TRUE(stack->fuelBarUI->gameObject()->activeInHierarchy());
  EXPECT_NEAR(stack->fuelBarUI->DisplayedFill(), 1, 1e-4);

  const int powerBefore = stack->GetDisplayPower(stack->currentPowerNo);
  ASSERT_TRUE(w->Click(CardPath("DamageCard", "Upgrade")));
  w->Seconds(3);
  ASSERT_EQ(stats->GetLevel(UpgradeStatType::Damage), 6);
  EXPECT_EQ(stack->GetBombMeshVariantIndex(), 1) << "level 6 is the first of tier 1";
  const Mesh* tierMesh = stack->rocketM->SetRocketMesh(stack->selectedRocketNo, 1);
  ASSERT_FALSE(stack->activeRocketList.empty());
  for (const auto& bomb : stack->activeRocketList) {
    ASSERT_TRUE(bomb);
    ASSERT_TRUE(bomb->mF);
    EXPECT_EQ(bomb->mF->sharedMesh.get(), tierMesh);
  }
  EXPECT_GT(stack->GetDisplayPower(stack->currentPowerNo), powerBefore) << "the damage value grows with the level";
}

// With too little cash and the per-card video mode, the card offers its free
// level in place of the upgrade button; the watched video grants the level
// without cash, and the offer is gone for this interlevel.
TEST_F(UpgradeStatsPanel, TheFreeVideoLevelIsOfferedWhenTheCashIsShortAndGrantsTheLevel) {
  w->sdk().remoteValues["1_simple_stats_rv"] = "2";
  Boot(0);
  GameObject* rv = w->FindObject(CardPath("IncomeCard", "FreeUpgrade"));
  GameObject* upgrade = w->FindObject(CardPath("IncomeCard", "Upgrade"));
  ASSERT_TRUE(rv && upgrade);
  EXPECT_TRUE(rv->activeSelf());
  EXPECT_FALSE(upgrade->activeSelf()) << "the video takes the upgrade button's place";

  ASSERT_TRUE(w->Click(CardPath("IncomeCard", "FreeUpgrade")));
  w->Seconds(3);
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Income), 1);
  EXPECT_EQ(Prefs::GetInt("upgradeStatIncomeLevel", 0), 1);
  EXPECT_EQ(hud->cashPref, 0) << "no cash moves";
  EXPECT_EQ(Prefs::GetInt("upgradeStatRvUsedInterlevel_Income", -1), stats->GetCurrentRvInterlevel());
  EXPECT_FALSE(rv->activeSelf()) << "one free level per card and interlevel";
  EXPECT_TRUE(upgrade->activeSelf());
  EXPECT_EQ(w->Find<Text>(CardPath("IncomeCard", "Level"))->text, "1");
}

// A held skip ticket pays for the free level in place of the video: the
// ticket is spent at the tap and the level follows one frame later, after
// the ticket's badge has started.
TEST_F(UpgradeStatsPanel, ATicketPaysTheFreeLevelAndTheLevelFollowsTheNextFrame) {
  w->sdk().remoteValues["1_simple_stats_rv"] = "2";
  Boot(0);
  gamemanager* gm = gamemanager::Instance.get();
  ASSERT_TRUE(gm && gm->iapData);
  gm->iapData->AddSkipIts(1);
  ASSERT_TRUE(w->Click(CardPath("IncomeCard", "FreeUpgrade")));
  EXPECT_EQ(gm->iapData->GetSkipItsCount(), 0);
  EXPECT_FALSE(w->sdk().adShowing()) << "no video for a ticket";
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Income), 0) << "not in the frame of the tap";
  w->Frames(2);
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Income), 1);
  EXPECT_EQ(Prefs::GetInt("upgradeStatIncomeLevel", 0), 1);
  EXPECT_EQ(hud->cashPref, 0);
}

// Within a tier (6 levels) the squares count the levels; each tier shows its
// own icon, the last icon standing for every tier beyond it; the maximum
// level shows the max label in place of the price.
TEST_F(UpgradeStatsPanel, TheCardShowsTheLevelWithinItsTierAndItsTierIcon) {
  Boot(0);
  GlobalUpgradeStatCardUI* fuel = Card(UpgradeStatType::Fuel);
  ASSERT_TRUE(fuel);
  ASSERT_EQ(fuel->_tierIconContainers.size(), 4u);
  // The base curves, without the level's own: their 18 levels reach the
  // last tier icon.
  stats->SetLevelOverride(nullptr);
  ASSERT_EQ(stats->GetStatConfig(UpgradeStatType::Fuel).maxLevel, 18);
  struct Case {
    int level;
    int filled;
    int tier;
  };
  const Case cases[] = {{0, 0, 0}, {5, 5, 0}, {6, 0, 1}, {11, 5, 1}, {17, 5, 2}, {18, 0, 3}, {30, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    stats->FuelLevel = c.level;
    panel->RefreshAllCards();
    for (int i = 0; i < GlobalUpgradeStatCardUI::ProgressSquareCount; ++i)
      EXPECT_EQ(fuel->_progressSquares[static_cast<std::size_t>(i)]->sprite.get(),
                i < c.filled ? fuel->_progressFilledSprite.get() : fuel->_progressEmptySprite.get())
          << "square " << i;
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(fuel->_tierIconContainers[static_cast<std::size_t>(t)]->activeSelf(), t == c.tier);
    const bool max = c.level >= 18;
    EXPECT_EQ(w->FindObject(CardPath("FuelCard", "Upgrade/MaxLevel"))->activeSelf(), max);
    EXPECT_EQ(w->FindObject(CardPath("FuelCard", "Upgrade/Price"))->activeSelf(), !max);
    EXPECT_EQ(w->Find<Text>(CardPath("FuelCard", "Bonus"))->text.empty(), max);
  }
}

// Stored stat levels outside 0..the maximum are fitted when read (logged,
// their row kept aside), and a card shown with any level, however far out,
// shows a tier icon it has.
TEST_F(UpgradeStatsPanel, StoredLevelsOutsideTheirRangeAreFittedAndEveryLevelHasATierIcon) {
  struct Case {
    int stored;
    int read;
  };
  const Case cases[] = {{INT_MIN, 0}, {-10, 0}, {-1, 0}, {0, 0}, {18, 18}, {19, 18}, {INT_MAX, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Fresh();
    for (const char* key : {"upgradeStatFuelLevel", "upgradeStatDamageLevel", "upgradeStatIncomeLevel"})
      Prefs::SetInt(key, c.stored);
    Boot(0);
    EXPECT_EQ(stats->FuelLevel, c.read);
    EXPECT_EQ(stats->DamageLevel, c.read);
    EXPECT_EQ(stats->IncomeLevel, c.read);
    const std::string said = "UpgradeStatsManager:: stored upgradeStatDamageLevel " + std::to_string(c.stored) +
                             " is outside 0..18; " + std::to_string(c.read) + " is used";
    bool logged = false;
    for (const eng::testing::LogLine& l : w->logs()) logged |= l.text == said;
    EXPECT_EQ(logged, c.stored != c.read);
  }
  GlobalUpgradeStatCardUI* income = Card(UpgradeStatType::Income);
  for (int level : {INT_MIN, -10, -1, INT_MAX}) {
    SCOPED_TRACE(level);
    stats->IncomeLevel = level;
    panel->RefreshAllCards();
    int shown = 0;
    for (const auto& icon : income->_tierIconContainers) shown += icon->activeSelf() ? 1 : 0;
    EXPECT_LE(shown, 2) << "at most the old and the new icon while they slide";
    EXPECT_GE(shown, 1);
  }
}

// The Income card's tier change slides the old icon out and the new one in
// (both shown meanwhile), ending with the new one alone at its place; the
// Fuel and Damage cards switch theirs at once.
TEST_F(UpgradeStatsPanel, TheIncomeTierIconSlidesToTheNextTier) {
  Prefs::SetInt("upgradeStatIncomeLevel", 5);
  Boot(100000);
  GlobalUpgradeStatCardUI* income = Card(UpgradeStatType::Income);
  ASSERT_TRUE(income);
  GameObject* tier0 = income->_tierIconContainers[0].get();
  GameObject* tier1 = income->_tierIconContainers[1].get();
  const Vec2 rest1 = tier1->GetComponent<RectTransform>()->anchoredPosition();
  ASSERT_TRUE(tier0->activeSelf());

  ASSERT_TRUE(w->Click(CardPath("IncomeCard", "Upgrade")));
  w->Frames(1);
  ASSERT_EQ(stats->GetLevel(UpgradeStatType::Income), 6);
  // The card shows its new tier once the money stream has landed.
  for (int i = 0; i < 600 && panel->IsMoneyStreamRunning(); ++i) w->Frames(1);
  ASSERT_FALSE(panel->IsMoneyStreamRunning());
  w->Frames(3);
  EXPECT_TRUE(tier0->activeSelf() && tier1->activeSelf()) << "both icons take part in the slide";
  EXPECT_GT(tier1->GetComponent<RectTransform>()->anchoredPosition().y, rest1.y) << "the new icon comes from above";
  w->Seconds(1.5f);  // 0.0672 s of delay and 0.924 s of slide
  EXPECT_FALSE(tier0->activeSelf());
  EXPECT_TRUE(tier1->activeSelf());
  EXPECT_EQ(tier1->GetComponent<RectTransform>()->anchoredPosition(), rest1);
  EXPECT_EQ(income->ActiveTierIndex(), 1);
}

TEST(UpgradeStatCardText, ValuesReadByMagnitudeAndOldPulseSettingsReadAsCurrent) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c :
       {Case{2.5f, "2.50"}, Case{12.5f, "12.5"}, Case{150, "150"}, Case{0, "0.00"}, Case{99.94f, "99.9"}})
    EXPECT_EQ(GlobalUpgradeStatCardUI::FormatByMagnitude(c.value), c.text) << c.value;

  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "card", "name": "Card", "components": [{"type": "GlobalUpgradeStatCardUI"}]}]})");
  auto* card = world.Find<GlobalUpgradeStatCardUI>("Card");
  ASSERT_TRUE(card);
  struct Old {
    float step;
    std::string sound;
    float stepAfter;
    std::string soundAfter;
  };
  const Old olds[] = {{0.015f, "wrong", 0.0075f, "negative_upgrade"},
                      {0.055f, "  ", 0.0075f, "negative_upgrade"},
                      {0, "silentthud", 0.0075f, "negative_upgrade"},
                      {0.02f, "thud", 0.02f, "thud"}};
  for (const Old& o : olds) {
    card->_upgradeDeniedFeedbackDuration = o.step;
    card->_upgradeDeniedSoundKey = o.sound;
    card->ApplyDeniedSettingsMigration();
    EXPECT_FLOAT_EQ(card->_upgradeDeniedFeedbackDuration, o.stepAfter) << o.step;
    EXPECT_EQ(card->_upgradeDeniedSoundKey, o.soundAfter);
  }
}

// The cards come in at the second level of the progression once it has been
// started; before that the Start button alone sits 150 lower.
TEST_F(UpgradeStatsPanel, TheCardsWaitForTheSecondLevelOfTheProgression) {
  struct Case {
    int statsLevel;
    int introduced;
    bool cards;
  };
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {1, 1, true}, {3, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statsLevel * 10 + c.introduced);
    Fresh();
    Prefs::SetInt("upgradeStatsCardsIntroduced", c.introduced);
    Prefs::SetInt("upgradeStatsFuelTutorialCompleted", 1);  // the tutorial would hide the Start button
    Boot(1000, c.statsLevel);
    EXPECT_EQ(w->FindObject(std::string(kPanel) + "/Cards")->activeSelf(), c.cards);
    GameObject* start = w->FindObject(std::string(kPanel) + "/StartButton");
    ASSERT_TRUE(start && start->activeSelf());
    const float y = start->GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(y, c.cards ? 300.f : 300.f - 150.f) << "the template's home height is 300";
  }
}

// The first time the cards are up and the first Fuel level can be paid, the
// tutorial pays its bonus once, points at the Fuel card, hides the Start
// button and takes only Fuel; that purchase ends it for good.
TEST_F(UpgradeStatsPanel, TheFirstFuelTutorialTeachesTheFirstPurchaseOnce) {
  Prefs::SetInt("upgradeStatsCardsIntroduced", 1);
  Boot(50, 1);
  GameObject* hand = w->FindObject(std::string(kPanel) + "/Hand_Tutorial");
  GameObject* start = w->FindObject(std::string(kPanel) + "/StartButton");
  ASSERT_TRUE(hand && start);
  EXPECT_FALSE(panel->IsFirstFuelTutorialActive()) << "below the first price: no tutorial";
  EXPECT_EQ(hud->cashPref, 50) << "and no bonus";
  EXPECT_TRUE(start->activeSelf());

  hud->AddCash(50);  // now the first Fuel level can be paid
  w->Frames(1);
  EXPECT_TRUE(panel->IsFirstFuelTutorialActive());
  EXPECT_EQ(hud->cashPref, 200) << "the bonus of 100 comes on top";
  EXPECT_EQ(Prefs::GetInt("upgradeStatsFuelTutorialBonusGranted", 0), 1);
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(start->activeSelf());
  hud->AddCash(0);  // a later refresh pays nothing more
  EXPECT_EQ(hud->cashPref, 200);

  ASSERT_TRUE(w->Click(CardPath("DamageCard", "Upgrade")));
  w->Seconds(1);
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Damage), 0) << "only Fuel during the tutorial";
  EXPECT_EQ(hud->cashPref, 200);
  EXPECT_FALSE(start->activeSelf());

  ASSERT_TRUE(w->Click(CardPath("FuelCard", "Upgrade")));
  w->Seconds(3);
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Fuel), 1);
  EXPECT_EQ(Prefs::GetInt("upgradeStatsFuelTutorialCompleted", 0), 1);
  EXPECT_FALSE(panel->IsFirstFuelTutorialActive());
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_TRUE(start->activeSelf()) << "the Start button pops back";
  EXPECT_EQ(start->transform()->localScale(), Vec3::one);
}

// A level into a new Damage tier is celebrated: the panel and the fuel bar
// give way to the celebration camera, the bombs change their look on the
// way, and the panel comes back with the new level.
TEST_F(UpgradeStatsPanel, ANewDamageTierIsCelebratedWithTheCamera) {
  Prefs::SetInt("upgradeStatDamageLevel", 5);
  Boot(100000);
  newrocketContrlr* stack = hud->rC.get();
  ASSERT_TRUE(stack && stack->fuelBarUI);
  auto* camera = w->Find<VirtualCamera>("Player/TierCelebrationCamera");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->priority, 0);
  const Mesh* tierMesh = stack->rocketM->SetRocketMesh(stack->selectedRocketNo, 1);
  ASSERT_FALSE(stack->activeRocketList.empty());
  meshRocket* bomb = stack->activeRocketList.front().get();
  ASSERT_TRUE(bomb && bomb->mF);

  ASSERT_TRUE(w->Click(CardPath("DamageCard", "Upgrade")));
  w->Frames(1);
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Damage), 6);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(stack->fuelBarUI->gameObject()->activeSelf());
  EXPECT_EQ(camera->priority, 100);
  w->Seconds(1.2f);
  EXPECT_NE(bomb->mF->sharedMesh.get(), tierMesh) << "the look changes once the camera is there";
  w->Seconds(0.4f);
  EXPECT_EQ(bomb->mF->sharedMesh.get(), tierMesh);
  w->Seconds(1);
  EXPECT_EQ(camera->priority, 0) << "the camera gives the view back";
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  w->Seconds(1.2f);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(stack->fuelBarUI->gameObject()->activeSelf());
  EXPECT_EQ(w->Find<Text>(CardPath("DamageCard", "Level"))->text, "6");
}

// The stats panel's Start button starts the run: the main menu's cards go
// away with the menu.
TEST_F(UpgradeStatsPanel, TheStartButtonStartsTheRunAndTheCardsGoAway) {
  Boot(1000);
  gamemanager* gm = w->Find<gamemanager>("GameManager");
  ASSERT_TRUE(gm);
  ASSERT_TRUE(w->Click(std::string(kPanel) + "/StartButton"));
  w->Frames(2);
  EXPECT_TRUE(gm->isDone);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(hud->menuPanel->activeSelf());
}

// Which cards the main menu shows: the loadout cards without the feature,
// the stats panel with it unless the plane-upgrade panel is open, neither
// once hidden.
TEST_F(UpgradeStatsPanel, TheCardsControllerShowsTheLoadoutCardsOrTheStatsPanel) {
  Boot(1000);
  MainMenuCardsVisibilityController* cards = MainMenuCardsVisibilityController::Instance.get();
  ASSERT_TRUE(cards);
  auto* loadout = new GameObject("LoadoutCards");  // owned by the active scene
  cards->_armoryCardsPanel = loadout;
  auto* planeUpgrade = new GameObject("PlaneUpgrade");
  hud->PlaneUpgradePanel = planeUpgrade;
  struct Case {
    bool feature;
    bool planeUpgradeOpen;
    bool show;
    bool loadoutShown;
    bool statsShown;
  };
  const Case cases[] = {
      {true, false, true, false, true}, {true, true, true, false, false},   {false, false, true, true, false},
      {false, true, true, true, false}, {true, false, false, false, false}, {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.feature) + std::to_string(c.planeUpgradeOpen) + std::to_string(c.show));
    UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(c.feature);
    planeUpgrade->SetActive(c.planeUpgradeOpen);
    cards->SetVisible(c.show);
    EXPECT_EQ(loadout->activeSelf(), c.loadoutShown);
    EXPECT_EQ(panel->gameObject()->activeSelf(), c.statsShown);
  }
  // The plane-upgrade tutorial hides the cards and gives them back.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
  planeUpgrade->SetActive(false);
  hud->EnablePlaneUpgrade();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  hud->DisablePlaneUpgrade();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(w->FindObject(std::string(kPanel) + "/Cards")->activeSelf());
}

// A boss level with upgrade stats on offers only the panel's Start button,
// lowered; the pre-start guard keeps it so, and a tap starts the boss fight.
TEST_F(UpgradeStatsPanel, TheBossLevelOffersOnlyTheStartButton) {
  w->sdk().remoteValues["upgrade_stats_eb"] = "true";
  Prefs::SetInt("levelNoPref", 4);
  Prefs::SetInt("levelprogressNo", 4);
  Prefs::SetInt("upgradeStatsLevelNoPref", 4);
  ASSERT_TRUE(w->BootFromData());
  w->Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Boss");
  IngameUI* boss = w->Find<IngameUI>("HUD");
  gamemanager* gm = w->Find<gamemanager>("GameManager");
  ASSERT_TRUE(boss && gm && gm->isBaseLevel);
  ASSERT_TRUE(boss->ShouldUseBossStartButtonOnlyUi());
  GameObject* bossPanel = boss->ResolveBossStartUpgradeStatsPanel();
  ASSERT_TRUE(bossPanel);
  EXPECT_TRUE(bossPanel->activeInHierarchy());
  EXPECT_FALSE(w->FindObject(std::string(kPanel) + "/Cards")->activeSelf());
  GameObject* start = w->FindObject(std::string(kPanel) + "/StartButton");
  ASSERT_TRUE(start && start->activeInHierarchy());
  EXPECT_FLOAT_EQ(start->GetComponent<RectTransform>()->anchoredPosition().y, 150);
  EXPECT_FALSE(boss->fullScreenStartButton->activeSelf());

  // Something closes the menu before the run starts: the guard brings the
  // start-button-only menu back.
  boss->menuPanel->SetActive(false);
  w->Frames(1);
  EXPECT_TRUE(boss->menuPanel->activeSelf());
  EXPECT_FALSE(w->FindObject(std::string(kPanel) + "/Cards")->activeSelf());

  ASSERT_TRUE(w->Click(std::string(kPanel) + "/StartButton"));
  w->Frames(2);
  EXPECT_TRUE(gm->isDone);
  EXPECT_FALSE(start->activeSelf()) << "the start button is hidden at once";
}

}  // namespace
