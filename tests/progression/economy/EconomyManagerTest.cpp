// Level-end rewards, bricks, the base boost and the reward meter, from the
// examples of the game's design.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/metamanager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "progression/economy/EconomyManager.h"
#include "progression/economy/moneymeter.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// Builds a small level around the economy manager with made-up prices, so the expected amounts can
// be worked out by hand. Prefs and remote values are set before Load, because the manager has
// already worked out its reward range when Load returns.
class EconomyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/cash.asset.json", R"({"type": "SceneCashPriceData", "fields": {
        "ListCountPrice": [100, 200, 300, 400], "ListCountPriceC": [1000, 1000, 1000, 1000]}})");
    world.AddFile("assets/meta.asset.json", R"({"type": "MetaConfig", "fields": {"startbrickReward": 70}})");
    // Income runs from 1 to 3 over two levels, so level 1 lies halfway and multiplies by 2.
    world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig", "fields": {
        "income": {"maxLevel": 2, "minValue": 1, "maxValue": 3}}})");
  }

  // A level with `bombs` bombs in the stack.
  EconomyManager* Load(int bombs = 0) {
    // Two pieces of JSON are built for the bombs: references for the stack's list, with commas
    // between them, and the objects themselves, each followed by a comma because fixed objects
    // come after. For no bombs both are empty and the scene remains valid.
    std::string list;
    for (int i = 0; i < bombs; ++i)
      list += std::string(i ? "," : "") + R"({"ref": "b)" + std::to_string(i) + R"(#meshRocket"})";
    std::string objects;
    for (int i = 0; i < bombs; ++i)
      objects += R"({"id": "b)" + std::to_string(i) + R"(", "components": [{"type": "meshRocket"}]},)";
    // WinPowerNo 10 and passPowerNo 2 are the ends between which the reached power is placed; the
    // reward examples below depend on them.
    world.Load(R"({"objects": [)" + objects + R"(
        {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
        {"id": "ab", "components": [{"type": "ABmanager"}]},
        {"id": "plugins", "components": [{"type": "pluginScript"}]},
        {"id": "money", "components": [{"type": "Text"}]},
        {"id": "bricks", "components": [{"type": "Text"}]},
        {"id": "share", "components": [{"type": "Text"}]},
        {"id": "brickshare", "components": [{"type": "Text"}]},
        {"id": "panel", "components": [{"type": "BattleWinPanel", "fields": {
          "RewardMoneyText": {"ref": "money#Text"}, "RewardBricksText": {"ref": "bricks#Text"}}}]},
        {"id": "stack", "components": [{"type": "newrocketContrlr", "fields": {"activeRocketList": [)" +
               list + R"(]}}]},
        {"id": "gm", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true,
          "WinPowerNo": 10, "passPowerNo": 2}}]},
        {"id": "meta", "components": [{"type": "metamanager", "fields": {"isbaseEnabled": true,
          "metaData": {"asset": "assets/meta"}}}]},
        {"id": "hud", "components": [{"type": "IngameUI", "fields": {"battleWinPanel": {"ref": "panel#BattleWinPanel"}, "eM": {"ref": "eco#EconomyManager"}}}]},
        {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
        {"id": "eco", "components": [{"type": "EconomyManager", "fields": {"CashPriceData": {"asset": "assets/cash"},
          "rC": {"ref": "stack#newrocketContrlr"}, "metaM": {"ref": "meta#metamanager"},
          "moneyrewardText": [{"ref": "share#Text"}], "brickvalText": [{"ref": "brickshare#Text"}]}}]}]})");
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    // One frame lets the components start, so the range and the balances are in place before a
    // test changes them.
    world.Frames(1);
    return world.Find<EconomyManager>("eco");
  }
  std::string TextOf(const char* id) { return world.Find<Text>(id)->text; }
  void Remote(const std::string& key, const std::string& value) { world.sdk().remoteValues[key] = value; }
  // Collects the parameters of the money transactions in the order sent, for cash and bricks
  // alike; tests compare the whole list to catch a payment made twice.
  std::vector<std::string> MoneyEvents() {
    std::vector<std::string> out;
    for (const auto& e : eng::testing::device::Sdk().events)
      if (e.name == "moneyTransaction") out.push_back(e.parameters);
    return out;
  }
  eng::testing::World world;
};

TEST_F(EconomyManagerTest, TheRewardRangeFollowsTheLevelCounterAndTheEconomySet) {
  struct Case {
    const char* ecoSet;
    int level;
    int max, min;
  };
  // In sets 2 and 9 the minimum is half the maximum, for instance 300 and 150, while set 5 expects
  // a sixth, 1000 / 6 cut to 166. Levels 0, 1 and 2 match the price entry at that index; levels 3
  // and 5 expect 200 and 350, which are not plain table reads.
  const Case cases[] = {{"2", 1, 200, 100}, {"2", 2, 300, 150},  {"2", 3, 200, 100},
                        {"2", 5, 350, 175}, {"5", 1, 1000, 166}, {"9", 0, 100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ecoSet) + " " + std::to_string(c.level));
    Remote("eco_set", c.ecoSet);
    Prefs::SetInt("levelNoPref", c.level);
    EconomyManager* economy = Load();
    EXPECT_EQ(economy->maxReward, c.max);
    EXPECT_EQ(economy->minReward, c.min);
  }
}

TEST_F(EconomyManagerTest, ThePowerReachedPlacesTheRewardBetweenTheEndsAndEachBombShowsItsShare) {
  struct Case {
    float power;
    int bombs;
    int min, max;
    int reward;
    const char* share;
  };
  // Power 6 is halfway from 2 to 10, so 100 to 300 gives 200. Power 1 lies below the pass mark and
  // is held at the minimum. With three bombs 250 / 3 is cut to 83. Without bombs the share is the
  // whole reward, and a reward of 0 still shows "+1".
  const Case cases[] = {{6, 0, 100, 300, 200, "+200"},  {2, 1, 100, 300, 100, "+100"}, {1, 2, 100, 300, 100, "+50"},
                        {10, 2, 100, 300, 300, "+150"}, {6, 3, 200, 300, 250, "+83"},  {6, 0, 0, 0, 0, "+1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power * 100 + c.bombs);
    EconomyManager* economy = Load(c.bombs);
    // The range set at start-up is overwritten after loading, so these rows do not depend on the
    // price table or the level.
    economy->minReward = c.min;
    economy->maxReward = c.max;
    economy->SetReward(c.power, false);
    EXPECT_EQ(economy->CurrentReward, c.reward);
    // The income stat is not switched on here, so the paid amount equals the plain reward.
    EXPECT_EQ(economy->_calculatedReward, c.reward);
    EXPECT_EQ(TextOf("share"), c.share);
    EXPECT_EQ(TextOf("money"), std::to_string(c.reward));
  }
}

TEST_F(EconomyManagerTest, TheBaseBoostAppliesOnlyToAnIntactBaseWithoutTheBaseExperiments) {
  struct Case {
    int attacked, danger, shields;
    const char* experiment;
    int reward;
  };
  // The boost of 20 lifts 250 to 300, a fifth more. An attacked base, an endangered one or the
  // running experiment leaves it at 250, but in the last row a shield makes up for the danger and
  // the boost applies again.
  const Case cases[] = {{0, 0, 0, "false", 300},
                        {1, 0, 0, "false", 250},
                        {0, 0, 0, "true", 250},
                        {0, 1, 0, "false", 250},
                        {0, 1, 1, "false", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.attacked) + std::to_string(c.danger) + std::to_string(c.shields) + c.experiment);
    Prefs::SetInt("boostNoPref", 20);
    Remote("base_gate_power_mult_eb", c.experiment);
    EconomyManager* economy = Load();
    metamanager* meta = world.Find<metamanager>("meta");
    meta->attackedBaseNoPref = c.attacked;
    meta->isBaseDangerpref = c.danger;
    meta->shieldNoPref = c.shields;
    // With both ends equal the power reached no longer matters, so any difference from 250 comes
    // from the boost.
    economy->minReward = economy->maxReward = 250;
    economy->SetReward(20, false);
    EXPECT_EQ(economy->CurrentReward, c.reward);
  }
}

TEST_F(EconomyManagerTest, BricksAreAShareOfTheRewardByEconomySet) {
  struct Case {
    const char* ecoSet;
    int bricks;
  };
  // Of a reward of 250, set 7 gives all in bricks, set 8 gives 140 percent (350), set 0 a fifth
  // (50) and set 3 three fifths (150). With two bombs the share shown is half of that, 125 for set
  // 7.
  const Case cases[] = {{"7", 250}, {"8", 350}, {"0", 50}, {"3", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ecoSet);
    Remote("eco_set", c.ecoSet);
    EconomyManager* economy = Load(2);
    economy->minReward = economy->maxReward = 250;
    economy->SetReward(20, false);
    EXPECT_EQ(economy->CurrentBrickReward, c.bricks);
    EXPECT_EQ(TextOf("bricks"), std::to_string(c.bricks));
    EXPECT_EQ(TextOf("brickshare"), "+" + std::to_string(c.bricks / 2));
  }
}

TEST_F(EconomyManagerTest, TheIncomeStatMultipliesThePaidRewardAndTheNormalRewardIsCreditedOnce) {
  Remote("upgrade_stats_eb", "true");
  Prefs::SetInt("upgradeStatIncomeLevel", 1);  // income 2
  Prefs::SetInt("cashPref", 40);
  EconomyManager* economy = Load();
  economy->minReward = economy->maxReward = 125;
  economy->SetReward(20, false);
  // The multiplier goes into the paid amount alone: the reward stays 125 while 250 is what will be
  // credited, taking the cash from 40 to 290.
  EXPECT_EQ(economy->CurrentReward, 125);
  EXPECT_EQ(economy->_calculatedReward, 250);
  eng::testing::device::Sdk().events.clear();
  economy->AddNormalReward();
  EXPECT_EQ(Prefs::GetInt("cashPref"), 290);
  EXPECT_EQ(MoneyEvents(),
            std::vector<std::string>{
                R"({"amount":250,"balance":290,"source":"levelEnd rewards","shopItem":"NO SHOP","currency":"cash"})"});
}

TEST_F(EconomyManagerTest, TheBrickMeterStoresTheProductAndTheLevelAdvancePaysTheRewardOnce) {
  Remote("eco_set", "7");  // bricks = the reward
  Prefs::SetInt("brickNoPref", 1000);
  EconomyManager* economy = Load();
  // Set directly, without SetReward, so the bricks have to be derived from this value when they
  // are paid.
  economy->CurrentReward = 50;
  eng::testing::device::Sdk().events.clear();
  EXPECT_EQ(economy->AddBrickReward(3), 150.f);
  // The product is 50 * 3 = 150, but the level's own 50 is held back for the level advance, so the
  // balance first rises by 100 to 1100. The advance then adds the 50 and the total gain is 150.
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 1100);
  world.Seconds(2.2f);  // "MoveNextLevel": the advance saves the level's bricks
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 1150);
  EXPECT_EQ(
      MoneyEvents(),
      (std::vector<std::string>{
          R"({"amount":150,"balance":1100,"source":"DynamicBrickRewardedBar","shopItem":"NO SHOP","currency":"bricks"})",
          R"({"amount":50,"balance":1150,"source":"levelEnd rewards","shopItem":"NO SHOP","currency":"bricks"})"}));
}

TEST_F(EconomyManagerTest, SpendingCashNeverTakesTheBalanceBelowZero) {
  struct Case {
    int held, spent, left;
  };
  for (const Case& c : {Case{100, 40, 60}, Case{100, 100, 0}, Case{30, 50, 0}}) {
    Prefs::SetInt("cashPref", c.held);
    Load();
    IngameUI* hud = world.Find<IngameUI>("hud");
    hud->ReduceCash(c.spent);
    // The value in memory and the stored one are both compared, since the display and the next
    // start read different copies. Spending 50 of 30 leaves 0 in both, not -20.
    EXPECT_EQ(hud->cashPref, c.left);
    EXPECT_EQ(Prefs::GetInt("cashPref"), c.left);
  }
}

// The gift is startbrickReward, 70, so 5 becomes 75 and stays there on the second call.
TEST_F(EconomyManagerTest, TheBaseUnlockGiftIsPaidOncePerInstallation) {
  Prefs::SetInt("brickNoPref", 5);
  EconomyManager* economy = Load();
  economy->RewardBrick();
  economy->RewardBrick();
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 75);
  // A new scene has a new manager, so what stops the third payment must be the stored mark and not
  // a field of the old object.
  Load()->RewardBrick();
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 75);
  EXPECT_EQ(Prefs::GetInt("baseUnlockedcheckPref"), 1);
}

// Segment 1 of {2, 3, 5} is 3, so the grant is 100 * 3 and the cash goes from 10 to 310.
TEST_F(EconomyManagerTest, TheCashMeterStoresItsGrantAndItsFlightCreditsNothingAgain) {
  Prefs::SetInt("cashPref", 10);
  EconomyManager* economy = Load();
  economy->CurrentReward = 100;
  GameObject* holder = world.FindObject("eco");
  moneymeter* meter = holder->AddComponent<moneymeter>();
  meter->eM = economy;
  meter->multiplier = {2, 3, 5};
  meter->SetReward(1);
  EXPECT_EQ(meter->multiVal, 3.f);
  eng::testing::device::Sdk().events.clear();
  meter->GrantMultiplyRv(true);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 310);
  EXPECT_EQ(world.Find<IngameUI>("hud")->cashPref, 310);
  EXPECT_TRUE(world.Find<IngameUI>("hud")->skipAds);
  // The coins' flight runs on over these frames. The balance was already stored by the grant, so
  // the flight may show the coins but must not add them again.
  world.Frames(5);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 310);
  EXPECT_EQ(MoneyEvents().size(), 1u);
  meter->GrantMultiplyRv(false);  // a failed video changes nothing
  EXPECT_EQ(Prefs::GetInt("cashPref"), 310);
}

}  // namespace

namespace {

TEST_F(EconomyManagerTest, TheBrickMeterWritesTheBricksBeforeTheAdvanceAndEitherMeterPaysOnce) {
  Remote("eco_set", "7");  // bricks = the reward
  Prefs::SetInt("brickNoPref", 1000);
  Prefs::SetInt("cashPref", 10);
  EconomyManager* economy = Load();
  economy->CurrentReward = 50;
  GameObject* holder = world.FindObject("eco");
  // The cash and the brick meter share one needle, as on the win panel.
  moneymeter* cash = holder->AddComponent<moneymeter>();
  moneymeter* bricks = holder->AddComponent<moneymeter>();
  bricks->isBrick = true;
  // Both meters get the same manager, segments and needle position; isBrick is the one difference,
  // deciding which currency a grant pays.
  for (moneymeter* m : {cash, bricks}) {
    m->eM = economy;
    m->multiplier = {2, 3, 5};
    m->SetReward(1);
  }
  eng::testing::device::Sdk().events.clear();
  bricks->GrantMultiplyRv(true);
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 1100) << "stored before the level advance";
  // A meter can receive its result twice, and the sibling meter can receive one as well. Neither
  // may pay after the first grant, so bricks stay at 1100 and cash at 10.
  bricks->GrantMultiplyRv(true);  // a second result
  cash->GrantMultiplyRv(true);    // the other meter
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 1100);
  EXPECT_EQ(Prefs::GetInt("cashPref"), 10);
  // Long enough for the delayed level advance, which adds the 50 bricks held back by the grant and
  // brings the balance to 1150.
  world.Seconds(2.2f);
  EXPECT_EQ(Prefs::GetInt("brickNoPref"), 1150);
  EXPECT_EQ(MoneyEvents().size(), 2u) << "the meter's bricks and the level's bricks, no cash";
}

}  // namespace
