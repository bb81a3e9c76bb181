/*
 * Checks how the store record gets to disk and back by running worlds against a real data folder.
 * Loading the scene gives the component its own record, which a readable save file replaces and an
 * unreadable one does not. Spending and adding tickets changes the record, raises the change event
 * and saves. A file that should affect loading therefore has to be in place before the scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "engine/time/Application.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/IapDataSaver.h"

using namespace eng;

namespace {

// The save name becomes the file name: the store writes IapData.json in the persistent data
// folder.
constexpr const char* kNames = R"({"type": "SavingNameSO", "fields": {"IapSaveName": "IapData"}})";

std::string StoreScene(int sceneTickets) {
  return R"({"objects": [{"id": "Plugins", "components": [{"type": "pluginScript"}]},
      {"id": "Store", "components": [{"type": "IapDataSaver", "fields": {
        "saveData": {"asset": "assets/SaveNames"}, "iapData": {"skipItsCount": )" +
         std::to_string(sceneTickets) + R"(}}}]}]})";
}

TEST(IapDataSaverTest, TicketsSpentAndGainedPersistIntoANewRunOnTheSameDataFolder) {
  const std::string root = ::testing::TempDir() + "iapdatasaver_persist";
  // The folder name is fixed, so a file left by an earlier run would replace the scene's 3 tickets
  // and upset the counts.
  std::filesystem::remove_all(root);
  EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataRoot = root;
  {
    // The first world is destroyed at the end of this block, so the second one can learn the count
    // from the shared folder alone.
    eng::testing::World world(cfg);
    world.AddFile("assets/SaveNames.asset.json", kNames);
    world.Load(StoreScene(3));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    IapDataSaver* store = world.Find<IapDataSaver>("Store");
    EXPECT_EQ(store->SavePath(), Application::persistentDataPath() + "/IapData.json");
    std::vector<int> raised;
    // The event passes the new count, not the change: 3 - 1 = 2, then 2 + 4 = 6.
    Listener<int> listener([&](int n) { raised.push_back(n); });
    IapDataSaver::SkipItsChanged.Add(listener);
    store->UseSkipIts("Mutiplier_Money");
    store->AddSkipIts(4);
    EXPECT_EQ(raised, (std::vector<int>{2, 6}));
    // The event is static and outlives the world, while the listener captures a local vector, so
    // it is removed before that vector goes away.
    IapDataSaver::SkipItsChanged.Remove(listener);
    const auto& events = eng::testing::device::Sdk().events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().parameters,
              R"({"amount":-1,"balance":2,"source":"Mutiplier_Money","shopItem":"NO SHOP","currency":"videoTickets"})");
  }
  {
    eng::testing::World world(cfg);
    world.AddFile("assets/SaveNames.asset.json", kNames);
    world.Load(StoreScene(0));  // the scene's record is replaced by the file
    IapDataSaver* store = world.Find<IapDataSaver>("Store");
    EXPECT_EQ(store->GetSkipItsCount(), 6);
    EXPECT_TRUE(store->CheckSkipIts());
  }
}

TEST(IapDataSaverTest, TheFileIsTheRecordsCompactTextWithoutRepeatedPlanes) {
  eng::testing::World world;
  world.AddFile("assets/SaveNames.asset.json", kNames);
  world.Load(StoreScene(1));
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  // Plane 5 is listed twice and must be written once, with the order kept.
  store->iapData.IapUnlockedPlanes = {5, 5, 6};
  store->iapData.extraCards = {{"Cards_1", Vec2Int(1, 2), true}};
  store->SaveIapData();
  // Saving again must replace the text, not append to it or change it.
  store->SaveIapData();
  // The whole text is compared, so renaming or reordering a field breaks this test, and a renamed
  // key would no longer match existing saves.
  EXPECT_EQ(File::ReadAllText(store->SavePath()),
            R"({"skipItsCount":1,"IapUnlockedPlanes":[5,6],"availableIapPlanes":[],"CurrentSlectedIapPlane":0,)"
            R"("allPlanePurchased":false,"isOneTimeShown":false,"isOneTimePurchased":false,"isNoAdsPopUpShown":false,)"
            R"("extraCards":[{"name":"Cards_1","cardIndex":{"x":1,"y":2},"isPurchased":true}]})");
}

TEST(IapDataSaverTest, AnUnreadableFileIsMovedAsideAndTheScenesRecordKept) {
  eng::testing::World world;
  const std::string path = Application::persistentDataPath() + "/IapData.json";
  // The broken file is written before the scene loads, because loading is when the store reads it.
  ASSERT_TRUE(File::WriteAllText(path, "{not json"));
  world.AddFile("assets/SaveNames.asset.json", kNames);
  world.Load(StoreScene(2));
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  EXPECT_EQ(store->GetSkipItsCount(), 2);
  EXPECT_TRUE(File::Exists(path + ".corrupt"));
  // The moved file keeps its exact content, so the player's data is not lost.
  EXPECT_EQ(File::ReadAllText(path + ".corrupt"), "{not json");
}

}  // namespace
