// Levels, cards, prices and ability values of the armory store, from the
// tables of the game's design.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"

using namespace eng;

namespace {

// Each test gets its own world with the same small catalogue. Within one test Load may run several
// times on that world, and the later store then reads what the earlier one saved, which is how the
// tests check persistence.
class ArmoryRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/b0.asset.json", R"({"type": "RocketDataClass", "fields": {"title": "Rocket1_Fire",
        "abilities": {"power": 250, "startCount": 3}, "AddCashAmount": 50, "cashAmount": [100, 200, 300, 400, 500, 600]}})");
    world.AddFile("assets/b1.asset.json", R"({"type": "RocketDataClass", "fields": {"title": "Other",
        "abilities": {"power": 350, "startCount": 2}, "cashAmount": [10]}})");
    world.AddFile("assets/p0.asset.json", R"({"type": "PlaneDataClass", "fields": {"title": "Falcon",
        "abilities": {"hp": 100, "maxCapacity": 10, "bombPower": 20, "extraBombs": 1}, "cashAmount": [150]}})");
    world.AddFile("assets/g0.asset.json", R"({"type": "GunDataClass", "fields": {"title": "Single",
        "abilities": {"fireRate": 4, "damage": 10}, "cashAmount": [120]}})");
    world.AddFile("assets/cfg.asset.json", R"({"type": "PlaneUpgradeConfig", "fields": {"_baseMaxCapacity": 40,
        "_bombPowerUpgrade": 30, "_extraBombsUpgrade": 2}})");
    world.AddFile("assets/toggle.asset.json", R"({"type": "PlaneUpgradeFeatureToggleConfig"})");
    world.AddFile("assets/hub.asset.json", R"({"type": "PlaneUpgradeConfigHub", "fields": {
        "_featureToggle": {"asset": "assets/toggle"}, "_planeUpgradeConfig": {"asset": "assets/cfg"}}})");
    world.AddFile("assets/catalogue.asset.json", R"({"type": "ArmoryDataStorage", "fields": {
        "rockets": [{"asset": "assets/b0"}, {"asset": "assets/b1"}], "planes": [{"asset": "assets/p0"}],
        "guns": [{"asset": "assets/g0"}], "CardsAmount": [2, 4, 10, 20]}})");
    // This catalogue has one plane and a rework config hub, and the main one has no hub. It lists
    // no bombs, guns or card amounts, so use it for plane rules alone.
    world.AddFile("assets/hubcatalogue.asset.json", R"({"type": "ArmoryDataStorage", "fields": {
        "planes": [{"asset": "assets/p0"}], "planeUpgradeConfigHub": {"asset": "assets/hub"}}})");
  }

  // A scene with the remote reader, the A/B holder and the store.
  ArmoryDataSaver* Load(const char* catalogue = "assets/catalogue", bool withAB = true) {
    std::string objects;
    // Leaving out these two objects gives a store that has neither the remote reader nor the A/B
    // holder to ask.
    if (withAB)
      objects = R"({"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
                   {"id": "ab", "components": [{"type": "ABmanager"}]},)";
    world.Load(R"({"objects": [)" + objects + R"({"id": "store", "components": [{"type": "ArmoryDataSaver",
        "fields": {"armoryData": {"asset": ")" +
               std::string(catalogue) + R"("}}}]}]})");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    return world.Find<ArmoryDataSaver>("store");
  }

  // May be called after Load as well, since the price rules look up their remote values at the
  // moment a price is asked for.
  void Remote(const std::string& key, const std::string& value) { world.sdk().remoteValues[key] = value; }

  eng::testing::World world;
};

TEST_F(ArmoryRulesTest, PricesScaleByEconomySetInStepsOf150AndGrowPastTheTable) {
  // Bomb 0 has six table prices, ending at 600, and an AddCashAmount of 50. Past the table each
  // level adds 50 to the last entry, so sets 2 and 9 give 650, 700 and 750 for levels 6 to 8. Sets
  // 3 and 4 leave levels 0 and 1 alone and give multiples of 150 from level 2 on, and they differ
  // from each other only at level 8.
  struct Case {
    const char* ecoSet;
    std::vector<int> prices;  // levels 0 to 8
  };
  const Case cases[] = {
      {"4", {100, 200, 450, 600, 750, 900, 1050, 1050, 1200}},
      {"2", {100, 200, 300, 400, 500, 600, 650, 700, 750}},
      {"9", {100, 200, 300, 400, 500, 600, 650, 700, 750}},
      {"3", {100, 200, 450, 600, 750, 900, 1050, 1050, 1050}},
  };
  ArmoryDataSaver* store = Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ecoSet);
    Remote("eco_set", c.ecoSet);
    std::vector<int> prices;
    // The same store answers for all four sets, so a price cached at load or in an earlier round
    // would fail here.
    for (int level = 0; level <= 8; ++level) prices.push_back(store->GetItemsCashData(0, 0, level));
    EXPECT_EQ(prices, c.prices);
  }
  EXPECT_EQ(store->GetItemsCashData(3, 0, 1), 0);  // no such category
}

TEST_F(ArmoryRulesTest, TheBaseDiscountStartsAtLevelSevenAndNeverGoesPastItsLimit) {
  // The factor is 2 - (1 + baseLevel * step), held between 0.5 and 1, and it multiplies the
  // undiscounted 200. Base level 4 with step 0.1 gives 200 * 0.6 = 120. Base level 50 with step
  // 0.25 gives 2 - 13.5 = -11.5, which is held at 0.5 and so costs 100.
  struct Case {
    int levelCounter;
    int baseLevel;
    const char* step;
    int price;  // of bomb 0 at level 1 (200 undiscounted)
  };
  const Case cases[] = {
      {6, 4, "0.1", 200},                        // before level counter 7: no discount
      {7, 0, "0.1", 200},                        // factor 2 - 1 = 1
      {7, 4, "0.1", 120},                        // factor 2 - 1.4 = 0.6 (single precision)
      {7, 9, "0.1", 100},                        // 2 - 1.9 = 0.1, limited to 1 - 0.5
      {9, 50, "0.25", 100}, {7, 5, "0.1", 100},  // 2 - 1.5 = 0.5, exactly at the limit
      {7, 4, "-0.1", 200},                       // 2 - 0.6 = 1.4: a factor above 1 never raises the price
      {7, 1, "-0.1", 200},                       // 2 - 0.9 = 1.1
  };
  ArmoryDataSaver* store = Load();
  Remote("base_upgrade_discount_eb", "true");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelCounter * 1000 + c.baseLevel);
    // Both counters come from Prefs and are written before the price is read, because nothing
    // recalculates a price that was already returned.
    Prefs::SetInt("levelNoPref", c.levelCounter);
    Prefs::SetInt("baseLevelNopref", c.baseLevel);
    Remote("base_upgrade_discount_step_eb", c.step);
    EXPECT_EQ(store->GetItemsCashData(0, 0, 1), c.price);
  }
}

TEST_F(ArmoryRulesTest, CardsNeededFollowTheSharedTableAndItsSteps) {
  // CardsAmount is 2, 4, 10, 20, so levels 0 to 3 read the table and each later level adds a step
  // to 20. Level 6 is three steps past the end: 20 + 3 * 5 = 35. With an index from 0 to 7 the
  // rows fit a step of index + 1, so bomb 7 needs 20 + 3 * 8 = 44. A negative level reads the
  // first entry.
  struct Case {
    int level;
    int index;  // -1: the one-argument form
    int cards;
  };
  const Case cases[] = {
      {0, -1, 2},  {3, -1, 20}, {4, -1, 25}, {6, -1, 35},  // step IncreaseCardValue (5)
      {6, 2, 29},                                          // bomb 2 steps by 3
      {6, 0, 23},  {6, 7, 44},  {6, 8, 35},  {6, -5, 35},  // outside 0 to 7: step 5
      {-3, -1, 2},
  };
  ArmoryDataSaver* store = Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 100 + c.index);
    // -1 is a marker of this table and is not passed on. The row with -5 is the one that hands a
    // negative index to the store.
    EXPECT_EQ(c.index == -1 ? store->GetItemTotalCards(c.level) : store->GetItemTotalCards(c.level, c.index), c.cards);
  }
}

TEST_F(ArmoryRulesTest, BombPowerTakesTheBaseFactorFromLevelSevenRoundingHalvesToEven) {
  // The factor is 1 + 2 * 0.125, from the remote base and step and the base level set below. These
  // numbers are exact in binary, so both products are true halves: rounding halves up would give
  // 313 for the first bomb, and truncating would give 437 for the second.
  struct Case {
    int levelCounter;
    int bomb;
    int power;
  };
  // factor 1.25: 250 * 1.25 = 312.5 -> 312, 350 * 1.25 = 437.5 -> 438.
  const Case cases[] = {{6, 0, 250}, {7, 0, 312}, {7, 1, 438}};
  ArmoryDataSaver* store = Load();
  Remote("base_start_power_eb", "true");
  Remote("base_start_power_base_eb", "1");
  Remote("base_start_power_step_eb", "0.125");
  Prefs::SetInt("baseLevelNopref", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelCounter * 10 + c.bomb);
    Prefs::SetInt("levelNoPref", c.levelCounter);
    // Ability values are stored results, unlike prices, so they must be computed again after the
    // level counter changes and before they are read.
    store->CalculateAllAbilities();
    EXPECT_EQ(store->GetRocketAbilities(c.bomb).power, static_cast<float>(c.power));
  }
}

TEST_F(ArmoryRulesTest, UpgradesRaiseTheComputedValuesAndSaveTheirFile) {
  ArmoryDataSaver* store = Load();
  // One upgrade adds 100 power and one to the start count: 250 becomes 350 and 3 becomes 4.
  // NextLevelRocketPower looks one level ahead, hence 450.
  store->SetArmoryItemLevel(0, 0, 1);
  EXPECT_EQ(store->GetRocketAbilities(0).power, 350.f);
  EXPECT_EQ(store->GetRocketAbilities(0).startCount, 4.f);
  EXPECT_EQ(store->NextLevelRocketPower(0), 450);
  // The level jumps straight to 3, yet the health grows by 5 percent three times over: 100 * 1.05
  // * 1.05 * 1.05. The value depends on the level reached and not on the number of calls.
  store->SetArmoryItemLevel(1, 0, 3);
  EXPECT_EQ(store->GetPlaneAbilities(0).Hp, 115.f);  // 115.7625 truncated
  store->SetArmoryItemLevel(2, 0, 2);
  // Gun growth compounds too, by 2 percent for damage and 5 percent for fire rate, giving about
  // 10.404 and 4.41 at level 2.
  EXPECT_FLOAT_EQ(store->GetGunAbilities(0).Damage, 10.f * 1.02f * 1.02f);
  EXPECT_FLOAT_EQ(store->GetGunAbilities(0).fireRate, 4.f * 1.05f * 1.05f);
  EXPECT_EQ(store->GetGunAbilities(0).power, store->GetGunAbilities(0).Damage);
  // The levels read back below are still 1, 3 and 2, so the unknown category has not spilled into
  // a known one.
  store->SetArmoryItemLevel(5, 0, 1);  // another category: nothing
  // A fresh store reads the levels back and computes the same values.
  ArmoryDataSaver* again = Load();
  EXPECT_EQ(again->GetArmoryItemLevel(0, 0), 1);
  EXPECT_EQ(again->GetArmoryItemLevel(1, 0), 3);
  EXPECT_EQ(again->GetArmoryItemLevel(2, 0), 2);
  EXPECT_EQ(again->GetRocketAbilities(0).power, 350.f);
  EXPECT_EQ(again->GetPlaneAbilities(0).Hp, 115.f);
}

TEST_F(ArmoryRulesTest, PlaneStepsComeFromTheReworkOnlyWhenItsSwitchIsOn) {
  // Without the A/B holder and the remote reader the switch is off.
  ArmoryDataSaver* classic = Load("assets/hubcatalogue", false);
  EXPECT_FALSE(classic->armoryData->UsePlaneUpgradeRework());
  // This level is saved, and the rework store loaded further down starts from it without setting
  // one itself.
  classic->SetArmoryItemLevel(1, 0, 2);
  ArmoryDataSaver::PlaneAbilities values = classic->GetPlaneAbilities(0);
  // Classic capacity grows by one a level, from 10 to 12. Bomb power reads 0 although the plane
  // asset holds 20, because that value counts only under the rework.
  EXPECT_EQ(values.maxCapacity, 12.f);
  EXPECT_EQ(values.bombPower, 0.f);
  EXPECT_EQ(classic->GetPlaneBaseMaxCapacity(), 50);  // no config: fallback

  ArmoryDataSaver* rework = Load("assets/hubcatalogue");
  EXPECT_TRUE(rework->armoryData->UsePlaneUpgradeRework());
  EXPECT_FALSE(rework->armoryData->UsePlaneUpgradeVisuals());  // no visuals config
  values = rework->GetPlaneAbilities(0);
  // Under the rework the capacity is the config's base of 40, and neither the plane's own 10 nor
  // its level enters into it. Level 2 then adds two config steps to the plane's own values: bomb
  // power 80 and extra bombs 5.
  EXPECT_EQ(values.maxCapacity, 40.f);
  EXPECT_EQ(values.bombPower, 20.f + 2 * 30.f);
  EXPECT_EQ(values.extraBombs, 1.f + 2 * 2.f);
}

TEST_F(ArmoryRulesTest, ReadingAPlaneListPastItsEndGrowsAndSavesIt) {
  ArmoryDataSaver* store = Load();
  EXPECT_EQ(store->GetArmoryItemLevel(0, 99), 0);  // bombs do not grow
  // Setting the length to exactly nine makes index 9 the first one past the end, whatever length
  // the store started with.
  store->plane.upgrades.assign(9, 1);
  EXPECT_EQ(store->GetArmoryItemLevel(1, 9), 0);
  EXPECT_EQ(store->plane.upgrades.size(), 10u);
  // Cards have their own list, and reading index 10 brings it to eleven entries, just enough to
  // hold that index.
  EXPECT_EQ(store->GetItemCurrentCards(1, 10), 0);
  EXPECT_EQ(store->cards.currentPlaneCards.size(), 11u);
  ArmoryDataSaver* again = Load();
  // Nothing but the two reads could have saved these lengths, so a getter on planes can write to
  // disk.
  EXPECT_EQ(again->plane.upgrades.size(), 10u);
  EXPECT_EQ(again->cards.currentPlaneCards.size(), 11u);
}

TEST_F(ArmoryRulesTest, EquipAndSkinsAreSavedButAnUnsavedSelectionStaysInMemory) {
  ArmoryDataSaver* store = Load();
  store->SetCurrentGun(0);
  store->SetCurrentRocket(1);
  store->SetSkinUnlock(true, 3);
  // The last argument, false, asks for no save. This must come after SetSkinUnlock, whose save
  // would otherwise write the selection as well and spoil the check on the fresh store.
  store->SetCurrentSkinSlected(true, 3, false);
  EXPECT_TRUE(store->CheckSkinUnlock(true, 3));
  EXPECT_FALSE(store->CheckSkinUnlock(false, 3));
  EXPECT_TRUE(store->CheckCurrentSkinSelected(true, 3));
  ArmoryDataSaver* again = Load();
  EXPECT_EQ(again->rocket.currentRocketNo, 1);
  EXPECT_TRUE(again->CheckSkinUnlock(true, 3));
  EXPECT_FALSE(again->CheckCurrentSkinSelected(true, 3));  // selection was not saved
  again->SetCurrentSkinSlected(true, 3, false);
  // Unlocks and selections share one saved record, so an unlock of some other skin carries the
  // pending selection to disk.
  again->SetSkinUnlock(false, 0);  // the next skin save writes the selection too
  EXPECT_TRUE(Load()->CheckCurrentSkinSelected(true, 3));
}

}  // namespace
