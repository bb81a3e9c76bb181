// Levels, prices and values of the global upgrade stats, the run's answers
// and the free-video rules, from the examples of the game's design.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/curve/AnimationCurve.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "progression/upgradestats/StatConfig.h"
#include "progression/upgradestats/UpgradeStatsManager.h"

using namespace eng;

namespace {

// Checks prices, values, purchases, level overrides, remote adjustments and free-video offers of
// the upgrade stats against a small world built from JSON text. The fixture registers its assets
// first, then each of its tests calls Load to build the scene and get the manager. State passes
// from one scene to the next through Prefs, so a second Load shows what was really saved. Remote
// values are set after Load and count from the next query on. Stat writes the JSON of one stat
// without any curve, so those tests run on the default curves; the last test fills a StatConfig by
// hand and needs no world.
std::string Stat(int maxLevel, float minValue, float maxValue, int minCost, int maxCost) {
  return R"({"maxLevel": )" + std::to_string(maxLevel) + R"(, "minValue": )" + std::to_string(minValue) +
         R"(, "maxValue": )" + std::to_string(maxValue) + R"(, "minCost": )" + std::to_string(minCost) +
         R"(, "maxCost": )" + std::to_string(maxCost) + "}";
}

class UpgradeStatsManagerTest : public ::testing::Test {
 protected:
  // Runs before each test, so the assets exist by the time Load resolves them. They are registered
  // with the .asset.json ending but referred to without it, as in "assets/stats".
  void SetUp() override {
    // Fuel gains 20 in value and 100 in price per level, which keeps the expected numbers below
    // easy to derive. Damage has just two levels and an odd top price, so its middle price falls
    // on a half.
    world.AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig", "fields": {
        "damageFormula": "V2_Additive", "fuelConsumptionRate": 2.5,
        "fuel": )" + Stat(10, 100, 300, 100, 1100) +
                                                 R"(, "damage": )" + Stat(2, 0, 1, 0, 5) + R"(, "income": )" +
                                                 Stat(4, 0.8f, 2.f, 0, 0) + "}}");
    // The price is 7 at both ends, so any level costs 7 while this override is set.
    world.AddFile("assets/level.asset.json", R"({"type": "LevelUpgradeStatsConfig", "fields": {
        "fuel": )" + Stat(3, 0, 30, 7, 7) + R"(, "totalBuildingsHp": 1000}})");
    world.AddFile("assets/small.asset.json",
                  R"({"type": "LevelUpgradeStatsConfig", "fields": {"totalBuildingsHp": 250}})");
  }

  // Each call loads the scene again and returns that scene's manager, so callers take the new
  // pointer instead of keeping an earlier one.
  UpgradeStatsManager* Load() {
    world.Load(R"({"objects": [{"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
        {"id": "ab", "components": [{"type": "ABmanager"}]},
        {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]}]})");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    return world.Find<UpgradeStatsManager>("stats");
  }

  // Gives null when the asset is of another type. SetLevelOverride takes null as no override, so a
  // wrong path would show up as base values rather than as a crash.
  LevelUpgradeStatsConfig* Override(const char* path) {
    return dynamic_cast<LevelUpgradeStatsConfig*>(AssetDatabase::Get().Load(path));
  }

  void Remote(const std::string& key, const std::string& value) { world.sdk().remoteValues[key] = value; }

  eng::testing::World world;
};

TEST_F(UpgradeStatsManagerTest, PricesAndValuesFollowTheCurvesAndTheMaximum) {
  struct Case {
    UpgradeStatType type;
    int level;
    // At the top level this is still the top price, not zero; only max and CanUpgrade tell that
    // nothing can be bought.
    int cost;
    float value;
    bool max;
  };
  // Fuel at level 1 of 10 is a tenth of the way: 100 + 1000 / 10 = 200 in price and 100 + 200 / 10
  // = 120 in value.
  const Case cases[] = {
      {UpgradeStatType::Fuel, 0, 100, 100, false},  {UpgradeStatType::Fuel, 1, 200, 120, false},
      {UpgradeStatType::Fuel, 9, 1000, 280, false}, {UpgradeStatType::Fuel, 10, 1100, 300, true},
      {UpgradeStatType::Fuel, 14, 1100, 300, true},  // a level past the top evaluates at the top
      {UpgradeStatType::Damage, 1, 2, 0.5f, false},  // 2.5 rounds to the even 2
  };
  UpgradeStatsManager* stats = Load();
  // The levels are written straight into the manager's fields, which allows level 14 and leaves
  // the saved levels alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    (c.type == UpgradeStatType::Fuel ? stats->FuelLevel : stats->DamageLevel) = c.level;
    EXPECT_EQ(stats->GetUpgradeCost(c.type), c.cost);
    EXPECT_FLOAT_EQ(stats->GetStatConfig(c.type).EvaluateValue(c.level), c.value);
    EXPECT_EQ(stats->IsMaxLevel(c.type), c.max);
    // Cash equal to the price is enough below the top, and one less is not. At the top both checks
    // must refuse.
    EXPECT_EQ(stats->CanUpgrade(c.type, c.cost), !c.max);
    EXPECT_FALSE(stats->CanUpgrade(c.type, c.cost - 1));
  }
  // With a maximum level of 0 there is no range to divide the level by, so any level must give the
  // minimum value and price.
  StatConfig flat;
  flat.maxLevel = 0;
  flat.minValue = 4;
  flat.maxValue = 9;
  flat.minCost = 30;
  EXPECT_EQ(flat.EvaluateValue(3), 4.f);
  EXPECT_EQ(flat.EvaluateCost(3), 30);
  // The asset names the formula as text, "V2_Additive"; it must be read as the enumerator with
  // value 1.
  EXPECT_EQ(static_cast<int>(stats->Config()->damageFormula), 1);
  EXPECT_EQ(stats->GetFuelConsumptionRate(), 2.5f);
}

TEST_F(UpgradeStatsManagerTest, UpgradesAreSavedResetAndReadByTheNextScene) {
  UpgradeStatsManager* stats = Load();
  stats->Upgrade(UpgradeStatType::Fuel);
  stats->Upgrade(UpgradeStatType::Income);
  stats->Upgrade(static_cast<UpgradeStatType>(7));  // outside the enumeration: nothing raised
  // Set in memory only. The saved Damage level staying 0 below proves that the refused upgrade
  // wrote nothing, since a save would have stored 2.
  stats->DamageLevel = 2;
  stats->Upgrade(UpgradeStatType::Damage);  // at its maximum: nothing, not even a save
  EXPECT_EQ(Prefs::GetInt("upgradeStatFuelLevel"), 1);
  EXPECT_EQ(Prefs::GetInt("upgradeStatDamageLevel"), 0);
  EXPECT_EQ(Prefs::GetInt("upgradeStatIncomeLevel"), 1);
  EXPECT_EQ(stats->GetLevel(static_cast<UpgradeStatType>(7)), 0);
  stats = Load();
  EXPECT_EQ(stats->GetLevel(UpgradeStatType::Fuel), 1);
  stats->ResetStats();
  // Reads through a new scene, so the reset must have reached Prefs and not just the manager in
  // memory.
  EXPECT_EQ(Load()->GetLevel(UpgradeStatType::Fuel), 0);
  EXPECT_EQ(Prefs::GetInt("upgradeStatDamageLevel"), 0);
}

TEST_F(UpgradeStatsManagerTest, APurchaseChecksThePriceSpendsItRaisesTheLevelAndSavesIt) {
  struct Case {
    const char* name;
    UpgradeStatType type;
    int level;
    int cash;
    bool bought;
    // The price is reported for refused purchases too, so it says nothing about whether cash was
    // spent.
    int price;
  };
  const Case cases[] = {
      {"cash equal to the price buys", UpgradeStatType::Fuel, 0, 100, true, 100},
      {"one below the price does not", UpgradeStatType::Fuel, 0, 99, false, 100},
      {"no cash does not", UpgradeStatType::Fuel, 0, 0, false, 100},
      {"the last level below the top is bought", UpgradeStatType::Fuel, 9, 1000, true, 1000},
      {"at the top nothing is bought whatever the cash", UpgradeStatType::Fuel, 10, 1000000, false, 1100},
      {"a stat of two levels reaches its top", UpgradeStatType::Damage, 1, 2, true, 2},
      {"and stays there", UpgradeStatType::Damage, 2, 1000, false, 5},
  };
  // Index 0 is Fuel and 1 is Damage; a case with Income would wrongly pick the Damage key.
  const char* const keys[] = {"upgradeStatFuelLevel", "upgradeStatDamageLevel"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case saved. The level is then stored before Load, because the
    // manager takes its levels from Prefs when the scene loads.
    Prefs::DeleteAll();
    const char* key = keys[c.type == UpgradeStatType::Fuel ? 0 : 1];
    Prefs::SetInt(key, c.level);
    UpgradeStatsManager* stats = Load();
    ASSERT_EQ(stats->GetLevel(c.type), c.level);
    // Collects each call of the spend callback, so the comparison below catches a wrong price, a
    // second charge and a charge for a refused purchase alike.
    std::vector<int> spent;
    const UpgradeStatsManager::Purchase p =
        stats->BuyUpgrade(c.type, c.cash, [&spent](int price) { spent.push_back(price); });
    EXPECT_EQ(p.bought, c.bought);
    EXPECT_EQ(p.price, c.price);
    EXPECT_EQ(p.levelBefore, c.level);
    EXPECT_EQ(spent, c.bought ? std::vector<int>{c.price} : std::vector<int>{});
    const int after = c.level + (c.bought ? 1 : 0);
    EXPECT_EQ(stats->GetLevel(c.type), after);
    // Saved: the next scene's manager reads the new level.
    EXPECT_EQ(Prefs::GetInt(key, -1), after);
    EXPECT_EQ(Load()->GetLevel(c.type), after);
  }
}

TEST_F(UpgradeStatsManagerTest, ALevelOverrideReplacesTheCurvesWhileItIsSet) {
  UpgradeStatsManager* stats = Load();
  // Level 5 lies between the two maximums, 3 in the override and 10 in the base config, so the
  // same level is at the top only while the override is set.
  stats->FuelLevel = 5;
  EXPECT_FALSE(stats->IsMaxLevel(UpgradeStatType::Fuel));
  stats->SetLevelOverride(Override("assets/level"));
  EXPECT_TRUE(stats->IsMaxLevel(UpgradeStatType::Fuel));  // the override tops out at 3
  EXPECT_EQ(stats->GetFuelAmount(), 30.f);
  EXPECT_EQ(stats->GetUpgradeCost(UpgradeStatType::Fuel), 7);
  EXPECT_EQ(stats->GetFuelConsumptionRate(), 2.5f);  // not overridable
  // Null brings the base curves back. The level itself was not cut to 3: 5 of 10 gives 100 + 200 /
  // 2 = 200.
  stats->SetLevelOverride(nullptr);
  EXPECT_FLOAT_EQ(stats->GetFuelAmount(), 200.f);
}

TEST_F(UpgradeStatsManagerTest, TheIncomeMultiplierTakesTheRemoteAdjustmentsAboveOneAndNeverGoesNegative) {
  struct Case {
    int level;  // income 0.8 at level 0 up to 2 at level 4
    const char* rich;
    const char* poor;
    float multiplier;
  };
  // At level 0 the base 0.8 is raised to 1 and the rich percentage is not applied. At level 4, 50
  // and 10 give 2 * 1.5 * 0.9 = 2.7, while 150 would give -1 and is held at 0. Negative
  // percentages are ignored. Level 1 is a quarter of the way: 0.8 + 1.2 / 4 = 1.1.
  const Case cases[] = {
      {0, "50", "0", 1.f},  {4, "0", "0", 2.f},    {4, "50", "10", 2.7f},
      {4, "0", "150", 0.f}, {4, "-20", "-5", 2.f}, {1, "0", "0", 1.1f},
  };
  UpgradeStatsManager* stats = Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.rich + " " + c.poor);
    stats->IncomeLevel = c.level;
    Remote("4_simple_stats_rich", c.rich);
    Remote("5_simple_stats_pour", c.poor);
    EXPECT_FLOAT_EQ(stats->GetIncomeMultiplier(), c.multiplier);
  }
}

TEST_F(UpgradeStatsManagerTest, BuildingHealthIsSharedInWholeHundredsOrNotAtAll) {
  struct Case {
    const char* level;
    const char* fast;
    const char* slow;
    int health;  // each of three buildings; 0: no override
  };
  // Shares are rounded down to hundreds: 1000 / 3 is 333, giving 300. Fast 50 halves the total, so
  // 166 gives 100; slow 20 raises it to 1200, giving 400. A total of 250 leaves 83 each, which
  // rounds to 0 and means no override.
  const Case cases[] = {
      {"assets/level", "0", "0", 300}, {"assets/level", "50", "0", 100}, {"assets/level", "0", "20", 400},
      {"assets/small", "0", "0", 0},   {nullptr, "0", "0", 0},
  };
  UpgradeStatsManager* stats = Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level ? c.level : "none") + " " + c.fast + " " + c.slow);
    stats->SetLevelOverride(c.level ? Override(c.level) : nullptr);
    Remote("2_simple_stats_fast", c.fast);
    Remote("3_simple_stats_slow", c.slow);
    for (int i = 0; i < 3; ++i) {
      // Starts at -1 so that the refused cases prove the method writes 0 to the output.
      int health = -1;
      EXPECT_EQ(stats->TryGetBuildingHpOverride(i, 3, health), c.health > 0);
      EXPECT_EQ(health, c.health);
    }
  }
  int health = -1;
  // With no buildings to share between, the call must refuse instead of dividing by zero.
  EXPECT_FALSE(stats->TryGetBuildingHpOverride(0, 0, health));
}

TEST_F(UpgradeStatsManagerTest, TheFeatureNeedsAManagerTheSwitchAndAPlanePhase) {
  // The flag is static and outlives a scene, so it is set here before anything is checked.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);  // whatever the last level scene left
  UpgradeStatsManager* stats = Load();
  EXPECT_FALSE(UpgradeStatsManager::IsFeatureEnabled());
  Remote("upgrade_stats_eb", "true");
  EXPECT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false);
  EXPECT_FALSE(UpgradeStatsManager::IsFeatureEnabled());
  // Turned on again so that only the destroyed manager can explain the last refusal.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
  Object::DestroyImmediate(stats->gameObject());
  EXPECT_FALSE(UpgradeStatsManager::IsFeatureEnabled());
}

TEST_F(UpgradeStatsManagerTest, LatestOnlyModeOffersTheVideoOnTheLastPaidStatOncePerInterlevel) {
  UpgradeStatsManager* stats = Load();
  Remote("1_simple_stats_rv", "1");
  for (int i = 0; i < 5; ++i) stats->AdvanceRvInterlevel();
  EXPECT_EQ(stats->GetCurrentRvInterlevel(), 5);
  // No stat has been paid for yet, so there is nothing to offer the video on.
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Damage));
  stats->RecordPaidUpgradeForRv(UpgradeStatType::Damage);
  EXPECT_TRUE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Damage));
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
  stats->RecordPaidUpgradeForRv(UpgradeStatType::Fuel);
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Damage));
  EXPECT_TRUE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
  stats->RecordUpgradeStatRvUsed(UpgradeStatType::Fuel);
  // A new paid upgrade does not reopen the offer: the video used on Fuel blocks the other stats
  // for the rest of this interlevel.
  stats->RecordPaidUpgradeForRv(UpgradeStatType::Income);
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Income));
  // The next interlevel lifts the used mark but does not carry over the paid Income upgrade, so a
  // new purchase is needed before a video is offered.
  stats->AdvanceRvInterlevel();
  for (UpgradeStatType t : {UpgradeStatType::Fuel, UpgradeStatType::Damage, UpgradeStatType::Income})
    EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(t));
}

TEST_F(UpgradeStatsManagerTest, PerCardModeOffersEveryCardOnceAndModeZeroNothing) {
  UpgradeStatsManager* stats = Load();
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
  stats->RecordPaidUpgradeForRv(UpgradeStatType::Fuel);  // mode 0: no bookkeeping
  EXPECT_FALSE(Prefs::HasKey("upgradeStatRvLatestUpgradeType"));
  Remote("1_simple_stats_rv", "3");
  EXPECT_TRUE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
  stats->RecordUpgradeStatRvUsed(UpgradeStatType::Fuel);
  EXPECT_FALSE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
  EXPECT_TRUE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Income));
  // Per-card mode marks only the card that was used; writing the shared mark would take the offer
  // from the other cards.
  EXPECT_FALSE(Prefs::HasKey("upgradeStatRvUsedAnyInterlevel"));
  stats->AdvanceRvInterlevel();
  EXPECT_TRUE(stats->CanShowUpgradeStatRvButton(UpgradeStatType::Fuel));
}

TEST_F(UpgradeStatsManagerTest, TheOldCooldownKeysAreDeletedAtTheNextRunStart) {
  UpgradeStatsManager* stats = Load();
  // Stored after Load, so only the advance below can be what removes them.
  Prefs::SetString("upgradeStatRvLastUsedTicks_Damage", "6383");
  Prefs::SetInt("upgradeStatRvCooldownStarted", 1);
  stats->AdvanceRvInterlevel();
  EXPECT_FALSE(Prefs::HasKey("upgradeStatRvLastUsedTicks_Damage"));
  EXPECT_FALSE(Prefs::HasKey("upgradeStatRvCooldownStarted"));
  EXPECT_EQ(Prefs::GetInt("upgradeStatRvInterlevel"), 1);
}

}  // namespace

TEST(StatConfigTest, ACurveThatLeavesZeroToOneIsHeldAtItsEnds) {
  // The curve runs from -0.5 to 2: below 0 up to level 2, above 1 from level 6.
  StatConfig config;
  config.maxLevel = 10;
  config.minValue = 100;
  config.maxValue = 300;
  // The curve is -0.5 + 2.5 * t with t = level / 10. Level 4 gives 0.5, hence 200 and 600; level 5
  // gives 0.75, hence 250 and 850. Level 2 gives exactly 0 and level 6 exactly 1, the two ends of
  // the usable range.
  config.valueCurve = eng::AnimationCurve::Linear(0, -0.5f, 1, 2);
  config.minCost = 100;
  config.maxCost = 1100;
  config.costCurve = eng::AnimationCurve::Linear(0, -0.5f, 1, 2);
  struct Case {
    int level;
    float value;
    int cost;
  };
  // Levels 0 and 8 test the curve's result being held, while level 12 also tests the level being
  // held at the maximum.
  for (Case c : {Case{0, 100, 100}, Case{2, 100, 100}, Case{4, 200, 600}, Case{5, 250, 850}, Case{6, 300, 1100},
                 Case{8, 300, 1100}, Case{10, 300, 1100}, Case{12, 300, 1100}}) {
    EXPECT_NEAR(config.EvaluateValue(c.level), c.value, 1e-3f) << c.level;
    EXPECT_EQ(config.EvaluateCost(c.level), c.cost) << c.level;
  }
}
