/*
 * Checks that the remote value ex_green_bomb decides which of the first two bombs stands in front,
 * and that a swap exchanges the bombs' identity without moving the progression of their positions.
 * Each test adds catalogue files to a fresh World, sets remote values, loads a scene holding an
 * ArmoryDataSaver and then reads the catalogue back through AssetDatabase. That catalogue object
 * is shared between the store and the test, so the store's reordering is visible there and lasts
 * across scene loads in one World. Remote values must be in place before the load, fetch or ready
 * event that is meant to see them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPCore.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/RocketDataClass.h"
#include "progression/stores/ArmoryDataSaver.h"

using namespace eng;

namespace {

// A catalogue authored fire bomb first, each bomb with its own progression data.
void AddGreenBombCatalogue(eng::testing::World& world) {
  // Fire and Gas differ in each field that Slot prints, so a field that ends up at the wrong
  // position changes the text and fails the comparison.
  world.AddFile("assets/armory/Fire.asset.json", R"({"type": "RocketDataClass", "fields": {
      "title": "Rocket1_Fire", "description": "burns", "unlockNo": 0, "newUnlockLevelNo": 0,
      "abilities": {"power": 100, "accuracy": 0.5, "criticalHit": 5, "startCount": 3},
      "AddCashAmount": 50, "cashAmount": [100, 200]}})");
  world.AddFile("assets/armory/Gas.asset.json", R"({"type": "RocketDataClass", "fields": {
      "title": "Rocket2_Gas", "description": "chokes", "unlockNo": 3, "newUnlockLevelNo": 12,
      "abilities": {"power": 250, "accuracy": 0.7, "criticalHit": 10, "startCount": 2},
      "AddCashAmount": 80, "cashAmount": [300, 400, 500]}})");
  world.AddFile("assets/armory/Nuke.asset.json",
                R"({"type": "RocketDataClass", "fields": {"title": "Nuke", "unlockNo": 9}})");
  world.AddFile("assets/armory/Catalogue.asset.json", R"({"type": "ArmoryDataStorage", "fields": {"rockets": [
      {"asset": "armory/Fire"}, {"asset": "armory/Gas"}, {"asset": "armory/Nuke"}]}})");
}

// The helper object is optional so that a test can load a store with nothing to read the remote
// value through. The trailing comma belongs to the helper's text, which keeps the array valid JSON
// in both forms.
std::string LevelScene(bool withHelper) {
  std::string objects = withHelper ? R"({"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]}, )" : "";
  objects += R"({"id": "store", "components": [{"type": "ArmoryDataSaver",
      "fields": {"armoryData": {"asset": "armory/Catalogue"}}}]})";
  return R"({"objects": [)" + objects + "]}";
}

// Loads by path on each call and relies on the database handing back the instance the store has
// reordered. The cast gives null for an asset of another type, and callers dereference the result
// unchecked.
ArmoryDataStorage* Catalogue() {
  return dynamic_cast<ArmoryDataStorage*>(AssetDatabase::Get().Load("armory/Catalogue"));
}

// What a position shows: title, description, and its progression data.
std::string Slot(int index) {
  const RocketDataClass* b = Catalogue()->rockets[static_cast<std::size_t>(index)].get();
  std::string cash;
  for (int c : b->cashAmount) cash += std::to_string(c) + ",";
  return b->title + "/" + b->description + " unlock " + std::to_string(b->unlockNo) + "+" +
         std::to_string(b->newUnlockLevelNo) + " power " + std::to_string(b->abilities.power) + " start " +
         std::to_string(b->abilities.startCount) + " crit " + std::to_string(b->abilities.criticalHit) + " cash " +
         cash + std::to_string(b->AddCashAmount);
}

// In the swapped pair only title and description change places. Position 0 keeps unlock 0+0, power
// 100 and its cash list, while position 1 keeps unlock 3+12 and power 250, so kGasAt0 is Gas's
// text on Fire's numbers.
const std::string kFireAt0 = "Rocket1_Fire/burns unlock 0+0 power 100 start 3 crit 5 cash 100,200,50";
const std::string kGasAt1 = "Rocket2_Gas/chokes unlock 3+12 power 250 start 2 crit 10 cash 300,400,500,80";
const std::string kGasAt0 = "Rocket2_Gas/chokes unlock 0+0 power 100 start 3 crit 5 cash 100,200,50";
const std::string kFireAt1 = "Rocket1_Fire/burns unlock 3+12 power 250 start 2 crit 10 cash 300,400,500,80";

TEST(ArmoryGreenBombOrderTest, TheStoreOrdersTheCatalogueAndEachPositionKeepsItsProgression) {
  struct Case {
    std::string label;
    bool withHelper;
    std::optional<std::string> remote;
    std::string slot0, slot1;
  };
  const std::vector<Case> cases = {
      {"green first", true, "true", kGasAt0, kFireAt1},
      {"fire first", true, "false", kFireAt0, kGasAt1},
      {"no remote value", true, std::nullopt, kFireAt0, kGasAt1},
      {"no helper: the authored order stays", false, "true", kFireAt0, kGasAt1},
  };
  for (const Case& c : cases) {
    // A new World for each case keeps an order made by one case from reaching the next through the
    // shared catalogue.
    eng::testing::World world;
    AddGreenBombCatalogue(world);
    // With nullopt the key is left out altogether, which is a different case from sending "false"
    // even though both expect fire first.
    if (c.remote) world.sdk().remoteValues["ex_green_bomb"] = *c.remote;
    world.Load(LevelScene(c.withHelper));
    world.Frames(1);  // creation and start both order it; the second finds it right
    EXPECT_EQ(Slot(0), c.slot0) << c.label;
    EXPECT_EQ(Slot(1), c.slot1) << c.label;
    // The third bomb takes no part in the swap.
    EXPECT_EQ(Catalogue()->rockets[2]->title, "Nuke") << c.label;
  }
}

TEST(ArmoryGreenBombOrderTest, TheOrderHoldsForTheRunAndFollowsEveryReadyEventWhileTheStoreIsEnabled) {
  eng::testing::World world;
  AddGreenBombCatalogue(world);
  world.sdk().remoteValues["ex_green_bomb"] = "true";
  world.Load(LevelScene(true));
  world.Frames(1);
  ASSERT_EQ(Slot(0), kGasAt0);

  // The next scene's store finds the shared catalogue already in order.
  world.Load(LevelScene(false));
  // The order must come from checking which bomb is in front. A store that swapped blindly on each
  // load would turn the pair back to fire first here.
  world.Load(LevelScene(true));
  world.Frames(1);
  EXPECT_EQ(Slot(0), kGasAt0);
  EXPECT_EQ(Slot(1), kFireAt1);

  // A fetch that turns the experiment off swaps back.
  world.sdk().fetchCompletesAfterFrames = -1;
  // The -1 keeps the fetch from finishing by itself, so the value can change to "false" before
  // CompleteFetchNow raises the ready event.
  ZKPCore::Setup();
  world.sdk().remoteValues["ex_green_bomb"] = "false";
  world.sdk().CompleteFetchNow();
  world.Frames(1);
  EXPECT_EQ(Slot(0), kFireAt0);
  EXPECT_EQ(Slot(1), kGasAt1);

  // A disabled store does not listen.
  world.FindObject("store")->GetComponent<ArmoryDataSaver>()->set_enabled(false);
  // The override asks for the opposite of the current order, so a store that still listened would
  // put Gas in front and fail the check.
  OV_RemoteConfigHelper::Instance->SetRuntimeOverride("ex_green_bomb", "true");
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  EXPECT_EQ(Slot(0), kFireAt0);
}

TEST(ArmoryGreenBombOrderTest, TheComputedBombAbilitiesStayWithTheirPositionsAcrossASwap) {
  eng::testing::World world;
  AddGreenBombCatalogue(world);
  world.sdk().fetchCompletesAfterFrames = -1;
  world.Load(LevelScene(true));
  world.Frames(1);
  ArmoryDataSaver* store = world.Find<ArmoryDataSaver>("store");
  ASSERT_EQ(Catalogue()->rockets[0]->title, "Rocket1_Fire");
  // Levels go up one at a time because each call stands for one purchase, and position 0 ends well
  // apart from position 1, which gets a single upgrade.
  for (int level = 1; level <= 3; ++level) store->SetArmoryItemLevel(0, 0, level);  // three upgrades
  store->SetArmoryItemLevel(0, 1, 1);
  const ArmoryDataSaver::RocketAbilities first = store->GetRocketAbilities(0);
  const ArmoryDataSaver::RocketAbilities second = store->GetRocketAbilities(1);
  // If both powers were equal, the checks below would pass even when abilities travelled with the
  // bombs.
  ASSERT_NE(first.power, second.power);

  // The pair starts with fire first, so these three values swap it, swap it back and swap it
  // again. An error that builds up with each swap would show by the last round.
  for (const char* greenFirst : {"true", "false", "true"}) {
    OV_RemoteConfigHelper::Instance->SetRuntimeOverride("ex_green_bomb", greenFirst);
    OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
    EXPECT_EQ(Catalogue()->rockets[0]->title, std::string(greenFirst) == "true" ? "Rocket2_Gas" : "Rocket1_Fire");
    // Position 0 keeps its base abilities and its level, whichever bomb it shows.
    EXPECT_EQ(store->GetRocketAbilities(0).power, first.power) << greenFirst;
    EXPECT_EQ(store->GetRocketAbilities(0).startCount, first.startCount) << greenFirst;
    EXPECT_EQ(store->GetRocketAbilities(1).power, second.power) << greenFirst;
    EXPECT_EQ(store->GetRocketAbilities(1).startCount, second.startCount) << greenFirst;
  }
}

}  // namespace
