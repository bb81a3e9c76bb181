// The catalogue's plane-upgrade presentation and the economy sets' tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/LootBoxData.h"
#include "progression/catalogue/SceneCashPriceData.h"

using namespace eng;

namespace {

// The new rows need sprites and names together. Row one has both and gives 3 rows; row two lacks
// the sprites and row three the names, and both fall back to the catalogue's PlaneabilityNo of 2.
TEST(ArmoryCatalogueTest, ThePlanePageShowsTheNewRowsOnlyWithBothNewArraysSet) {
  struct Case {
    const char* sprites;
    const char* names;
    int rows;
  };
  const Case cases[] = {
      {R"([{"asset": "assets/s"}, {"asset": "assets/s"}, {"asset": "assets/s"}, {"asset": "assets/s"}])",
       R"(["A", "B", "C"])", 3},
      {"[]", R"(["A", "B", "C"])", 2},
      {R"([{"asset": "assets/s"}])", "[]", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprites) + c.names);
    // A new world per row, because the hub file is written under the same path with different
    // contents each time.
    eng::testing::World world;
    world.AddFile("assets/s.asset.json", R"({"type": "Sprite"})");
    world.AddFile("assets/toggle.asset.json", R"({"type": "PlaneUpgradeFeatureToggleConfig"})");
    world.AddFile("assets/hub.asset.json", std::string(R"({"type": "PlaneUpgradeConfigHub", "fields": {
        "_featureToggle": {"asset": "assets/toggle"}, "_newAbilitySprites": )") +
                                               c.sprites + R"(, "_newAbilityNames": )" + c.names + "}}");
    world.AddFile("assets/catalogue.asset.json", R"({"type": "ArmoryDataStorage", "fields": {"PlaneabilityNo": 2,
        "planeUpgradeName": ["HEALTH", "CAPACITY"], "planeUpgradeConfigHub": {"asset": "assets/hub"}}})");
    world.Load(R"({"objects": [{"id": "ab", "components": [{"type": "ABmanager"}]}]})");
    // The cast gives null for a missing asset as well as for one of another type, so the assertion
    // below covers both before the pointer is used.
    const auto* catalogue = dynamic_cast<ArmoryDataStorage*>(AssetDatabase::Get().Load("assets/catalogue"));
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->UsePlaneUpgradeRework());
    EXPECT_EQ(catalogue->GetPlaneAbilityCount(), c.rows);
    // Two names are the catalogue's own HEALTH and CAPACITY, three are the hub's A, B and C, so
    // the names always match the row count.
    EXPECT_EQ(catalogue->GetPlaneUpgradeNames().size(), c.rows == 2 ? 2u : 3u);
    EXPECT_EQ(catalogue->GetPlaneUpgradeConfig(), nullptr);  // the hub has no steps
  }
}

TEST(ArmoryCatalogueTest, EachEconomySetPicksItsCrateAndCashTables) {
  struct Case {
    int ecoSet;
    int crateFirst;  // first entry of the crate table in use
    int cashFirst;
  };
  // Sets 3, 4 and 5 take tables A, B and C for both crates and cash. Sets 6, 7 and 8 share crate
  // table D while their cash goes through A, B and C again. Sets 2 and 9 stay on the base tables.
  const Case cases[] = {{2, 1, 10}, {9, 1, 10}, {3, 2, 20}, {4, 3, 30}, {5, 4, 40}, {6, 5, 20}, {7, 5, 30}, {8, 5, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ecoSet);
    // ApplyEcoSet replaces startsRequired itself, so the object is made anew for each row; a
    // reused one would have lost its base table. The single, distinct entries make the table in
    // use recognisable from its first value.
    LootBoxData crates;
    crates.startsRequired = {1};
    crates.startsRequiredA = {2};
    crates.startsRequiredB = {3};
    crates.startsRequiredC = {4};
    crates.startsRequiredD = {5};
    crates.ApplyEcoSet(c.ecoSet);
    EXPECT_EQ(crates.startsRequired.front(), c.crateFirst);
    SceneCashPriceData cash;
    cash.ListCountPrice = {10};
    cash.ListCountPriceA = {20};
    cash.ListCountPriceB = {30};
    cash.ListCountPriceC = {40};
    EXPECT_EQ(cash.TableFor(c.ecoSet).front(), c.cashFirst);
  }
}

}  // namespace
