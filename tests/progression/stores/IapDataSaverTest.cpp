/*
 * Checks how IapDataSaver keeps skip tickets, premium planes, offer flags and extra card tiles,
 * both in memory and in its JSON file. Each test loads a scene whose store starts from a record
 * written in the scene, which a readable save file replaces during the load. Changes then go
 * through the store's methods, and the results are read from iapData, from a second run or
 * straight from disk. The save path depends on the running World, so a World must exist before a
 * file is planted or read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/json/Json.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/IapDataSaver.h"
#include "tests/support/TempFolder.h"

using namespace eng;

namespace {

constexpr const char* kNames = R"({"type": "SavingNameSO", "fields": {"IapSaveName": "IapData"}})";

// The ticket count given here is just the starting record of the scene, and a test passes a value
// that differs from the file's when it must tell the two sources apart.
std::string StoreScene(int sceneTickets) {
  return R"({"objects": [{"id": "Plugins", "components": [{"type": "pluginScript"}]},
      {"id": "Store", "components": [{"type": "IapDataSaver", "fields": {
        "saveData": {"asset": "assets/SaveNames"}, "iapData": {"skipItsCount": )" +
         std::to_string(sceneTickets) + R"(}}}]}]})";
}

TEST(IapDataSaverTest, TicketsSpentAndGainedPersistIntoANewRunOnTheSameDataFolder) {
  // A folder of this test's own, so parallel runs of it never share one.
  const test_support::TempFolder dir("iapdatasaver_persist");
  const std::string root = dir.path();
  EngineConfig cfg = eng::testing::World::DefaultConfig();
  cfg.dataRoot = root;
  {
    // The inner scopes end the first world before the second is built. Both use the same data
    // folder, so what passes between them goes through the file.
    eng::testing::World world(cfg);
    world.AddFile("assets/SaveNames.asset.json", kNames);
    world.Load(StoreScene(3));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    IapDataSaver* store = world.Find<IapDataSaver>("Store");
    EXPECT_EQ(store->SavePath(), Application::persistentDataPath() + "/IapData.json");
    std::vector<int> raised;
    Listener<int> listener([&](int n) { raised.push_back(n); });
    // SkipItsChanged belongs to the class and not to one store, so the listener is taken off again
    // while the vector it writes to still exists.
    IapDataSaver::SkipItsChanged.Add(listener);
    store->UseSkipIts("Mutiplier_Money");
    store->AddSkipIts(4);
    // The listeners get the new balance and not the change: 3 - 1 = 2, then 2 + 4 = 6.
    EXPECT_EQ(raised, (std::vector<int>{2, 6}));
    IapDataSaver::SkipItsChanged.Remove(listener);
    const auto& events = eng::testing::device::Sdk().events;
    ASSERT_FALSE(events.empty());
    // The first event is the spend, with a negative amount and the balance left after it. The text
    // is compared whole, so key order and spelling matter.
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
  // The repeated 5 is dropped on saving, and the second save must produce the same text again
  // instead of adding to the file.
  store->iapData.IapUnlockedPlanes = {5, 5, 6};
  store->iapData.extraCards = {{"Cards_1", Vec2Int(1, 2), true}};
  store->SaveIapData();
  store->SaveIapData();
  // The field names and their order are part of the save format. Renaming a member, even to mend
  // its spelling, changes this text.
  EXPECT_EQ(File::ReadAllText(store->SavePath()),
            R"({"skipItsCount":1,"IapUnlockedPlanes":[5,6],"availableIapPlanes":[],"CurrentSlectedIapPlane":0,)"
            R"("allPlanePurchased":false,"isOneTimeShown":false,"isOneTimePurchased":false,"isNoAdsPopUpShown":false,)"
            R"("extraCards":[{"name":"Cards_1","cardIndex":{"x":1,"y":2},"isPurchased":true}]})");
}

TEST(IapDataSaverTest, AnUnreadableFileIsMovedAsideAndTheScenesRecordKept) {
  eng::testing::World world;
  const std::string path = Application::persistentDataPath() + "/IapData.json";
  // The bad file has to be there before Load, because the store reads it while the scene loads.
  ASSERT_TRUE(File::WriteAllText(path, "{not json"));
  world.AddFile("assets/SaveNames.asset.json", kNames);
  world.Load(StoreScene(2));
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  EXPECT_EQ(store->GetSkipItsCount(), 2);
  EXPECT_TRUE(File::Exists(path + ".corrupt"));
  // The moved copy keeps the original bytes, so the player's data can still be examined after the
  // store has fallen back to its 2 tickets.
  EXPECT_EQ(File::ReadAllText(path + ".corrupt"), "{not json");
}

}  // namespace

namespace {

// Parses the file into a new record, so nothing held in the store can hide a missing save. EXPECT
// is used because ASSERT needs a function that returns void. If reading fails, the test is marked
// failed and the record stays at its defaults.
IapDataSaver::IapData OnDisk(const IapDataSaver* store) {
  IapDataSaver::IapData saved;
  std::string text;
  EXPECT_TRUE(File::TryReadAllText(store->SavePath(), text));
  EXPECT_TRUE(json::FromJson(text, saved));
  return saved;
}

TEST(IapDataSaverPlanesTest, PremiumPlaneGrantsMoveFromAvailableToOwnedInMemoryAndInTheFile) {
  struct Case {
    std::vector<int> owned, available;
    int grant;  // -1: all
    std::vector<int> ownedAfter;
    int current;
    bool allPurchased;
  };
  // A grant appends to the owned list and selects the plane. In the second row 7 is still
  // available, so not all are purchased. In the third, 6 is owned already and is not added twice,
  // so 5 goes to the end and is selected. Buying all with nothing available still sets the flag
  // and leaves the selection at 0.
  const Case cases[] = {
      {{}, {7}, 7, {7}, 7, true},
      {{5}, {6, 7}, 6, {5, 6}, 6, false},
      {{6}, {5, 6}, -1, {6, 5}, 5, true},
      {{}, {}, -1, {}, 0, true},
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    world.AddFile("assets/SaveNames.asset.json", kNames);
    world.Load(StoreScene(0));
    IapDataSaver* store = world.Find<IapDataSaver>("Store");
    store->iapData.IapUnlockedPlanes = c.owned;
    store->iapData.availableIapPlanes = c.available;
    if (c.grant < 0)
      store->BuyAllIapPlane();
    else
      store->BuyIapPlane(c.grant);
    // Running the same checks on memory and on the file shows that a grant saves by itself, with
    // no separate SaveIapData call.
    for (const IapDataSaver::IapData& state : {store->iapData, OnDisk(store)}) {
      EXPECT_EQ(state.IapUnlockedPlanes, c.ownedAfter);
      EXPECT_EQ(state.CurrentSlectedIapPlane, c.current);
      EXPECT_EQ(state.allPlanePurchased, c.allPurchased);
    }
    EXPECT_EQ(store->GetTotalIapPlaneUnlocked(), static_cast<int>(c.ownedAfter.size()));
  }
}

TEST(IapDataSaverPlanesTest, ATicketIsNeverSpentBelowZeroAndFlagsAndTilesAreSaved) {
  eng::testing::World world;
  world.AddFile("assets/SaveNames.asset.json", kNames);
  world.Load(StoreScene(0));
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  int raised = 0;
  Listener<int> listener([&](int) { ++raised; });
  IapDataSaver::SkipItsChanged.Add(listener);
  // With a balance of 0 the call does nothing at all: no negative count, no change event and no
  // analytics event.
  store->UseSkipIts("level Fail _ Skip");
  IapDataSaver::SkipItsChanged.Remove(listener);
  EXPECT_EQ(store->GetSkipItsCount(), 0);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(eng::testing::device::Sdk().events.empty());
  store->SetOneTimeOffer();
  store->SetNOAdsPopUp();
  // Writing tile 1 of an empty list also creates tile 0, which is why two entries are saved. Tile
  // 0 then reads as not purchased.
  store->SetExtraCards(1, 2, 4);
  store->SetCardsPurchased(1, true);
  const IapDataSaver::IapData saved = OnDisk(store);
  EXPECT_TRUE(saved.isOneTimeShown);
  // Showing the offer and buying it are separate flags, and SetOneTimeOffer sets the first alone.
  EXPECT_FALSE(saved.isOneTimePurchased);
  EXPECT_TRUE(saved.isNoAdsPopUpShown);
  ASSERT_EQ(saved.extraCards.size(), 2u);
  EXPECT_EQ(store->GetExtraCard(1), Vec2Int(2, 4));
  EXPECT_TRUE(store->GetCardsPurchased(1));
  EXPECT_FALSE(store->GetCardsPurchased(0));
  // An index past the end reads as not purchased instead of failing.
  EXPECT_FALSE(store->GetCardsPurchased(9));
}

TEST(IapDataSaverPlanesTest, RepeatedPlanesAreRemovedKeepingTheFirstOfEach) {
  eng::testing::World world;
  world.AddFile("assets/SaveNames.asset.json", kNames);
  world.Load(StoreScene(0));
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  // The repeats are both adjacent and spread out, and the list is unsorted. The expected 8, 5, 6,
  // 7 keeps the order of first appearance, so sorting before removing repeats would fail.
  store->iapData.IapUnlockedPlanes = {8, 5, 8, 6, 5, 5, 7, 6};
  store->SaveIapData();
  EXPECT_EQ(store->GetIapPlaneList(), (std::vector<int>{8, 5, 6, 7}));
}

}  // namespace
