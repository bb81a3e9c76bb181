/*
 * Feeds small catalogues and scenes to the data check and compares the problems it reports. The
 * check appends readable lines to a vector passed in by the caller, and an empty vector means that
 * nothing was found. One test checks a single asset, the other the scene that is currently loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "progression/ProgressionDataCheck.h"

using namespace eng;

namespace {

TEST(ProgressionDataCheckTest, ACatalogueWithAnEmptyCardOrPriceTableIsRejected) {
  eng::testing::World world;
  world.AddFile("assets/priced.asset.json", R"({"type": "GunDataClass", "fields": {"title": "A", "cashAmount": [5]}})");
  // This rocket has no cashAmount, so its price table stays empty.
  world.AddFile("assets/free.asset.json", R"({"type": "RocketDataClass", "fields": {"title": "Free"}})");
  world.AddFile("assets/bad.asset.json", R"({"type": "ArmoryDataStorage", "fields": {
      "rockets": [{"asset": "assets/free"}], "guns": [{"asset": "assets/priced"}]}})");
  world.AddFile("assets/good.asset.json", R"({"type": "ArmoryDataStorage", "fields": {
      "guns": [{"asset": "assets/priced"}], "CardsAmount": [2]}})");
  std::vector<std::string> problems;
  // The good catalogue goes first because both calls share the vector. It has no rockets, and that
  // alone is not a problem.
  ProgressionDataCheck::CheckAsset(*AssetDatabase::Get().Load("assets/good"), "assets/good", problems);
  EXPECT_TRUE(problems.empty());
  ProgressionDataCheck::CheckAsset(*AssetDatabase::Get().Load("assets/bad"), "assets/bad", problems);
  // The card table is reported before the items. An entry of the rockets list is called a bomb and
  // is named by its index and title.
  EXPECT_EQ(problems, (std::vector<std::string>{"assets/bad: the card table (CardsAmount) is empty",
                                                "assets/bad: bomb 0 ('Free') has an empty price table (cashAmount)"}));
}

TEST(ProgressionDataCheckTest, TwoStoresWritingOneFileInAScene) {
  eng::testing::World world;
  world.AddFile("assets/names.asset.json", R"({"type": "SavingNameSO", "fields": {"IapSaveName": "IapData"}})");
  world.AddFile("assets/other.asset.json", R"({"type": "SavingNameSO", "fields": {"IapSaveName": "Other"}})");
  // A and C share a save name while B has its own. C is inactive, so the check has to look at
  // inactive objects too.
  world.Load(R"({"objects": [
      {"id": "A", "components": [{"type": "IapDataSaver", "fields": {"saveData": {"asset": "assets/names"}}}]},
      {"id": "B", "components": [{"type": "IapDataSaver", "fields": {"saveData": {"asset": "assets/other"}}}]},
      {"id": "C", "active": false, "components": [{"type": "IapDataSaver", "fields": {"saveData": {"asset": "assets/names"}}}]}]})");
  std::vector<std::string> problems;
  ProgressionDataCheck::CheckScene("Level", problems);
  // The clash is reported once for the pair, not once from each side.
  ASSERT_EQ(problems.size(), 1u);
  const std::string& line = problems[0];
  // The parts are searched for separately, so the two objects may be named in either order.
  EXPECT_TRUE(line.find("both write") != std::string::npos && line.find("'A'") != std::string::npos &&
              line.find("'C'") != std::string::npos && line.find("IapData.json") != std::string::npos)
      << line;
}

}  // namespace
