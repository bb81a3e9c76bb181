// The armory store's files, its once-per-installation rebuild, its unlock
// rules and the crate stars.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/gun/planegunmanager.h"
#include "engine/loop/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/testing/World.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/armory/LevelItemUnlockedPanel.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "tests/support/TempFolder.h"

using namespace eng;

namespace {

// Eight bombs, five planes (4 premium), three guns, with unlock numbers.
void AddCatalogue(eng::testing::World& world) {
  std::string bombs, planes, guns;
  // Base level at which each bomb opens. At a shown base of 3 the first five are open and the next
  // one waits for 5. The expected lists and nextBaseLevel values in the tests follow from these
  // numbers, so changing one means working them out again.
  const int bombUnlock[8] = {0, 0, 2, 3, 3, 5, 7, 9};
  // Level locks of the bombs, where 0 means none. They count only while the remote value
  // equip_lock_levels_eb is true. Bombs 3 and 4 share level 10 so that a test can see them open
  // one at a time.
  const int bombLevel[8] = {0, 0, 0, 10, 10, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    world.AddFile("assets/b" + std::to_string(i) + ".asset.json",
                  R"({"type": "RocketDataClass", "fields": {"title": "Bomb)" + std::to_string(i) +
                      R"(", "unlockNo": )" + std::to_string(bombUnlock[i]) + R"(, "newUnlockLevelNo": )" +
                      std::to_string(bombLevel[i]) + R"(, "cashAmount": [100]}})");
    bombs += std::string(i ? "," : "") + R"({"asset": "assets/b)" + std::to_string(i) + R"("})";
  }
  // Planes 2 to 4 have unlock number 0 and are still locked, so the premium flag alone must hold
  // them back. Plane 1 is the single one the base level can open later.
  const int planeUnlock[5] = {0, 5, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    world.AddFile("assets/p" + std::to_string(i) + ".asset.json",
                  R"({"type": "PlaneDataClass", "fields": {"title": "Plane)" + std::to_string(i) +
                      R"(", "unlockNo": )" + std::to_string(planeUnlock[i]) + R"(, "isIap": )" +
                      (i >= 2 ? "true" : "false") + R"(, "cashAmount": [100]}})");
    planes += std::string(i ? "," : "") + R"({"asset": "assets/p)" + std::to_string(i) + R"("})";
  }
  // Gun 1 has both locks, base 2 and level 12, and gun 2 only base 4. This lets a test find the
  // later gun open while the earlier one is locked.
  const int gunUnlock[3] = {0, 2, 4};
  const int gunLevel[3] = {0, 12, 0};
  for (int i = 0; i < 3; ++i) {
    world.AddFile("assets/g" + std::to_string(i) + ".asset.json",
                  R"({"type": "GunDataClass", "fields": {"title": "Gun)" + std::to_string(i) + R"(", "unlockNo": )" +
                      std::to_string(gunUnlock[i]) + R"(, "newUnlockLevelNo": )" + std::to_string(gunLevel[i]) +
                      R"(, "cashAmount": [100]}})");
    guns += std::string(i ? "," : "") + R"({"asset": "assets/g)" + std::to_string(i) + R"("})";
  }
  world.AddFile("assets/catalogue.asset.json", R"({"type": "ArmoryDataStorage", "fields": {"rockets": [)" + bombs +
                                                   R"(], "planes": [)" + planes + R"(], "guns": [)" + guns +
                                                   R"(], "CardsAmount": [2]}})");
  // Stars needed per crate level, in two tables. Level 0 needs the first number and later levels
  // the last one: 5 then 8, or 4 then 6 in the B table.
  world.AddFile("assets/crates.asset.json",
                R"({"type": "LootBoxData", "fields": {"startsRequired": [5, 8], "startsRequiredB": [4, 6]}})");
  world.AddFile("assets/names.asset.json", R"({"type": "SavingNameSO", "fields": {"RocketSaveName": "ArmoryRocket",
      "PlaneSaveName": "ArmoryPlane", "GunSaveName": "ArmoryGun", "skinSaveName": "ArmorySkin",
      "cardSaveName": "ArmoryCard", "lootSaveName": "ArmoryLoot", "indicatorSaveName": "ArmoryIndicator",
      "RVAccessSaveName": "ArmoryRVAcessCards", "IapSaveName": "IapData"}})");
}

// The store with its scene record: `extra` adds objects; `fields` store fields.
std::string Scene(const std::string& fields = "", const std::string& extra = "") {
  // Text is pasted straight into the JSON, so a non-empty extra must end with a comma and
  // non-empty fields must begin with one. Extra objects stand ahead of the store, whose fields can
  // refer to them as id#component.
  return R"({"objects": [{"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},)" +
         extra + R"({"id": "store", "components": [{"type": "ArmoryDataSaver", "fields": {
        "armoryData": {"asset": "assets/catalogue"}, "saveData": {"asset": "assets/names"},
        "lootBoxData": {"asset": "assets/crates"})" +
         fields + "}}]}]}";
}

std::string Read(const std::string& baseName) {
  std::string text;
  // A missing file gives a text that no saved record can equal, so a comparison fails with a
  // readable message.
  if (!File::TryReadAllText(Application::persistentDataPath() + "/" + baseName + ".json", text)) return "<none>";
  return text;
}

// Call this before Load, because the store reads its files while the scene loads.
void Write(const std::string& baseName, const std::string& text) {
  ASSERT_TRUE(File::WriteAllText(Application::persistentDataPath() + "/" + baseName + ".json", text));
}

// Every test gets its own world with the catalogue in it. Tests that are not about the first start
// set the installation marker before loading, since without it the store rebuilds its unlock lists
// from the base level and would replace what the test wrote.
class ArmoryDataSaverTest : public ::testing::Test {
 protected:
  void SetUp() override { AddCatalogue(world); }
  // Loading again stands for a restart: files and preferences stay and the store is created anew.
  // Use the returned pointer from then on, not the one from an earlier call.
  ArmoryDataSaver* Load(const std::string& fields = "", const std::string& extra = "") {
    world.Load(Scene(fields, extra));
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    return world.Find<ArmoryDataSaver>("store");
  }
  eng::testing::World world;
};

TEST_F(ArmoryDataSaverTest, TheFirstStartRebuildsTheUnlockListsWritesThreeFilesThenTheMarker) {
  Prefs::SetInt("baseLevelNopref", 2);  // base shown as 3
  ArmoryDataSaver* store = Load(R"(, "rocket": {"currentRocketNo": 1})");
  // Whole file texts are compared, so key order and list lengths are part of the check. The
  // equipped bomb 1 comes from the scene and has to survive the rebuild.
  EXPECT_EQ(
      Read("ArmoryRocket"),
      R"({"currentRocketNo":1,"totalUnlocked":0,"totalUnlockedList":[true,true,true,true,true,false,false,false],)"
      R"("nextBaseLevel":5,"upgrades":[0,0,0,0,0,0,0,0]})");
  // Premium planes are never unlocked by the base; plane 1 needs base 5.
  EXPECT_EQ(Read("ArmoryPlane"),
            R"({"currentPlaneNo":0,"totalUnlocked":0,"totalUnlockedList":[true,false,false,false,false],)"
            R"("nextBaseLevel":5,"upgrades":[0,0,0,0,0]})");
  EXPECT_EQ(
      Read("ArmoryGun"),
      R"({"currentGunNo":0,"totalUnlocked":0,"totalUnlockedList":[true,true,false,false,false],"nextBaseLevel":4,)"
      R"("upgrades":[0,0,0]})");
  EXPECT_EQ(Read("ArmoryCard"), "<none>");  // the other files come with their first change
  EXPECT_EQ(Prefs::GetInt(ArmoryDataSaver::kInstallationMarker), 1);
  EXPECT_EQ(store->rocket.nextBaseLevel, 5);
  EXPECT_EQ(store->plane.nextBaseLevel, 5);
  EXPECT_EQ(store->gun.nextBaseLevel, 4);
  // Five bombs, one plane and two guns are open, so the total is 8.
  EXPECT_EQ(store->totalItemsUnlocked, 5 + 1 + 2);

  // A second start keeps what the files say.
  Prefs::SetInt("baseLevelNopref", 8);
  // Base 8 is shown as 9, at which a rebuild would open all eight bombs. The count stays 5 because
  // the marker prevents a second rebuild. This load passes no fields, so the equipped bomb 1 can
  // only come from the file.
  store = Load();
  EXPECT_EQ(store->GetTotalUnlockCount(0), 5);
  EXPECT_EQ(store->rocket.currentRocketNo, 1);
}

TEST_F(ArmoryDataSaverTest, WithLevelLocksTheRebuildLocksAnItemItsLevelHasNotReached) {
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  // Shown as 6, which satisfies the base lock of every item checked here and leaves the level lock
  // to decide.
  Prefs::SetInt("baseLevelNopref", 5);
  Prefs::SetInt("levelNoPref", 11);  // shown 12: gun 1 (level 12) stays locked, bombs 3, 4 (level 10) open
  ArmoryDataSaver* store = Load();
  // A lock level has to lie below the shown level: 10 is below 12, but 12 is not. Gun 2 has no
  // level lock, so it opens although gun 1 before it stays shut.
  EXPECT_FALSE(store->IsUnlocked(2, 1));
  EXPECT_TRUE(store->IsUnlocked(2, 2));
  EXPECT_TRUE(store->IsUnlocked(0, 3));
  EXPECT_TRUE(store->IsUnlocked(0, 4));
}

TEST_F(ArmoryDataSaverTest, ARecordIsReadBackWithMissingKeysAtConstructorValuesAndListsFittedToTheCatalogue) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  // An equipped index past the end, lists that are too short, a first item marked locked and a key
  // the store does not know, all in one record.
  Write("ArmoryRocket", R"({"currentRocketNo":12,"totalUnlockedList":[false,true],"upgrades":[3],"extra":7})");
  Write("ArmoryGun", R"({"currentGunNo":-2,"totalUnlocked":4})");
  Write("ArmoryLoot", R"({"StarsLevel":1,"currentStars":2})");
  // The scene gives values to compete with the files: upgrades the gun file lacks, which must be
  // kept, and stars the crate file has, which must give way.
  ArmoryDataSaver* store = Load(R"(, "gun": {"upgrades": [1, 2, 3]}, "lootBox": {"currentStars": 9})");
  EXPECT_EQ(store->rocket.currentRocketNo, 7);  // clamped into the catalogue
  // The first bomb is opened even though the file says false, and the short list is padded with
  // locked entries up to the eight bombs.
  EXPECT_EQ(store->rocket.totalUnlockedList, (std::vector<bool>{true, true, false, false, false, false, false, false}));
  EXPECT_EQ(store->rocket.upgrades, (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(store->gun.currentGunNo, 0);
  EXPECT_EQ(store->gun.totalUnlocked, 4);
  EXPECT_EQ(store->gun.upgrades, (std::vector<int>{1, 2, 3}));  // the file lacks it: the scene's
  EXPECT_EQ(store->gun.nextBaseLevel, 2);                       // missing key recomputed at creation
  EXPECT_EQ(store->lootBox.currentStars, 2);
  EXPECT_EQ(store->lootBox.NextStarsCount, 8);  // from StarsLevel 1
  // No card file exists, and the lists are still sized to the catalogue, so indexing by item
  // number works from the start.
  EXPECT_EQ(store->cards.currentRocketCards.size(), 8u);
  EXPECT_EQ(store->rVCardAcess.planesUnlocked.size(), 5u);
}

// Stored levels beyond what the catalogue can mean are fitted to
// 0..maxItemLevel and equipped items into the catalogue; each file repaired
// keeps its original, and every ability stays finite. Crate stars at the top
// of the int range stay there.
TEST_F(ArmoryDataSaverTest, StoredLevelsAreFittedLoggedAndTheOriginalKept) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  // Covers both ends and the edge: far above the range, below it, and exactly 500, which is
  // allowed and must not appear in the log. The plane record adds 501, the first value too high.
  const std::string gun = R"({"currentGunNo":2147483647,"upgrades":[2147483647,-5,500]})";
  const std::string plane = R"({"currentPlaneNo":-2147483648,"upgrades":[2147483647,501]})";
  const std::string rocket = R"({"currentRocketNo":-1,"upgrades":[-2147483648]})";
  Write("ArmoryGun", gun);
  Write("ArmoryPlane", plane);
  Write("ArmoryRocket", rocket);
  Write("ArmoryLoot", R"({"StarsLevel":2147483647,"currentStars":2147483647})");
  ArmoryDataSaver* store = Load();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->gun.upgrades, (std::vector<int>{500, 0, 500}));
  EXPECT_EQ(store->plane.upgrades[0], 500);
  EXPECT_EQ(store->plane.upgrades[1], 500);
  EXPECT_EQ(store->rocket.upgrades[0], 0);
  EXPECT_EQ(store->rocket.currentRocketNo, 0);
  // An index that is too large goes to the last of the three guns, a negative one to item 0.
  EXPECT_EQ(store->gun.currentGunNo, 2);
  EXPECT_EQ(store->plane.currentPlaneNo, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(store->GetGunAbilities(i).fireRate)) << i;
    EXPECT_TRUE(std::isfinite(store->GetGunAbilities(i).Damage)) << i;
  }
  EXPECT_TRUE(std::isfinite(store->GetPlaneAbilities(0).Hp));
  const std::string folder = Application::persistentDataPath() + "/";
  for (const auto& [name, text] : {std::pair{"ArmoryGun", gun}, {"ArmoryPlane", plane}, {"ArmoryRocket", rocket}}) {
    std::string original;
    // The copy must hold the exact text from before the repair, so that nothing the player had is
    // lost by the fitting.
    EXPECT_TRUE(File::TryReadAllText(folder + name + ".json.original", original)) << name;
    EXPECT_EQ(original, text) << name;
  }
  const auto logged = [&](const std::string& text) {
    for (const auto& l : world.logs())
      if (l.text == text) return true;
    return false;
  };
  EXPECT_TRUE(
      logged("ArmoryDataSaver:: stored item levels outside 0..500 were fitted (upgrades[0] 2147483647 -> 500, "
             "upgrades[1] -5 -> 0)."));
  EXPECT_TRUE(logged("ArmoryDataSaver:: equipped bomb -1 is not in the catalogue; using 0."));
  // Crate stars at the top: the sum stops there, nothing wraps negative.
  store->lootBox.NextStarsCount = 10;
  // 2147483640 + 100 would overflow an int. The sum stops at 2147483647, and less the 10 stars for
  // the crate that leaves 2147483637. The level is already at the top and has to stay there
  // instead of wrapping.
  store->lootBox.currentStars = 2147483640;
  EXPECT_TRUE(store->AddStarsCount(100));
  EXPECT_EQ(store->lootBox.currentStars, 2147483637);
  EXPECT_EQ(store->lootBox.StarsLevel, 2147483647);
  store->SetLootboxLevel();
  EXPECT_EQ(store->lootBox.StarsLevel, 2147483647);
}

// The saved equipment reaches the scene when the store loads: the shop
// manager's plane and skin always, the gun and the bomb stack only in a
// scene that flies a run.
TEST_F(ArmoryDataSaverTest, TheSavedEquipmentReachesTheShopTheGunAndTheStack) {
  // Both rounds write the same files and differ only in isPlaneRocketLevel. Without a run, the
  // stack and the gun manager keep their 0 while the shop still gets plane 3 and epic skin 2.
  for (bool flies : {true, false}) {
    SCOPED_TRACE(flies);
    Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
    Write("ArmoryPlane", R"({"currentPlaneNo":3})");
    Write("ArmorySkin", R"({"epicSkinsUnlock":[1,0,1],"isEpicSkin":true,"selectedSkinNo":2})");
    Write("ArmoryRocket", R"({"currentRocketNo":4})");
    Write("ArmoryGun", R"({"currentGunNo":1})");
    ArmoryDataSaver* store =
        Load(std::string(R"(, "sM": {"ref": "shop#shopmanager"}, "rC": {"ref": "stack#newrocketContrlr"},
        "planegM": {"ref": "gun#planegunmanager"}, "isPlaneRocketLevel": )") +
                 (flies ? "true" : "false"),
             R"({"id": "shop", "components": [{"type": "shopmanager"}]},
        {"id": "stack", "components": [{"type": "newrocketContrlr"}]},
        {"id": "gun", "components": [{"type": "planegunmanager"}]},)");
    ASSERT_NE(store, nullptr);
    const auto* shop = world.Find<shopmanager>("shop");
    EXPECT_EQ(shop->selectedPlaneNo, 3);
    EXPECT_TRUE(shop->isEpicSkins);
    EXPECT_EQ(shop->SKinSelectedNo, 2);
    EXPECT_EQ(world.Find<newrocketContrlr>("stack")->selectedRocketNo, flies ? 4 : 0);
    EXPECT_EQ(world.Find<planegunmanager>("gun")->gunNo, flies ? 1 : 0);
  }
}

TEST_F(ArmoryDataSaverTest, AFileThatDoesNotParseIsKeptAsideAndTheFirstSaveDoesNotDestroyIt) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  Write("ArmoryCard", R"({"currentRocketCards":[4,)");
  // Valid JSON, but a list where a record is expected. It is treated like the cut-off card file
  // above and put aside.
  Write("ArmoryIndicator", "[1,2]");
  ArmoryDataSaver* store = Load(R"(, "cards": {"currentRocketCards": [1, 1]})");
  // With the file unusable, the value from the scene applies.
  EXPECT_EQ(store->cards.currentRocketCards[0], 1);
  // This saves a new card file under the old name. The broken text must remain in the .corrupt
  // copy, and the next load must read the new 6.
  store->SetItemCards(0, 0, 6);
  const std::string folder = Application::persistentDataPath() + "/";
  EXPECT_EQ(File::ReadAllText(folder + "ArmoryCard.json.corrupt"), R"({"currentRocketCards":[4,)");
  EXPECT_EQ(File::ReadAllText(folder + "ArmoryIndicator.json.corrupt"), "[1,2]");
  EXPECT_EQ(Load()->GetItemCurrentCards(0, 0), 6);
}

TEST_F(ArmoryDataSaverTest, AFailedWriteIsNotLostAndIsWrittenWithTheNextSave) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  ArmoryDataSaver* store = Load();
  const std::string path = Application::persistentDataPath() + "/ArmorySkin.json";
  std::filesystem::create_directory(path);  // a folder in the way: the write fails
  // The change stays in memory although its file cannot be written. Unlocking rare skin 2 grows
  // the empty list to three entries, which gives the [0,0,1] found in the file later.
  store->SetSkinUnlock(false, 2);
  EXPECT_FALSE(File::Exists(path));
  std::filesystem::remove(path);
  store->SetCurrentGun(1);  // another file's save writes the skins too
  EXPECT_EQ(Read("ArmorySkin"),
            R"({"rareSkinsUnlock":[0,0,1],"epicSkinsUnlock":[],"isEpicSkin":false,"selectedSkinNo":0})");
}

TEST_F(ArmoryDataSaverTest, TheInstallationMarkerWaitsUntilTheRebuiltFilesAreWritten) {
  const std::string path = Application::persistentDataPath() + "/ArmoryPlane.json";
  // A folder under the plane file's name blocks that one file. The marker must not be set then, or
  // the next start would skip the rebuild and the plane record would never be made.
  std::filesystem::create_directory(path);
  Load();
  EXPECT_FALSE(Prefs::HasKey(ArmoryDataSaver::kInstallationMarker));
  std::filesystem::remove(path);
  // The file that could not be read is not written again in the same run:
  // the player mends the folder and starts the game again.
  eng::SaveFile::BeginRun(false);
  // With no marker yet, the rebuild runs again, and this time every file can be written.
  Load();
  EXPECT_TRUE(Prefs::HasKey(ArmoryDataSaver::kInstallationMarker));
  EXPECT_TRUE(File::Exists(path));
}

TEST_F(ArmoryDataSaverTest, BaseLevelUnlocksOpenThePanelSetTheBadgeAndSkipAnExhaustedCategory) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  ArmoryDataSaver* store = Load("", R"({"id": "panel", "components": [{"type": "ArmoryItemUnlock"}]},)");
  store->armoryUnlockItem = world.Find<ArmoryItemUnlock>("panel");
  // With no base level saved, the first locked bomb needs base 2 and the first locked plane base
  // 5. These are the thresholds CheckUnlockItem and CheckBaseLevel compare with.
  EXPECT_EQ(store->rocket.nextBaseLevel, 2);
  EXPECT_EQ(store->plane.nextBaseLevel, 5);
  EXPECT_FALSE(store->CheckUnlockItem(1));
  EXPECT_TRUE(store->CheckUnlockItem(2));
  EXPECT_TRUE(store->CheckBaseLevel(3));  // bomb 2 and gun 1 (base 2); planes wait for 5
  EXPECT_TRUE(store->IsUnlocked(0, 2));
  EXPECT_FALSE(store->IsUnlocked(0, 3));  // one item per category per call
  EXPECT_TRUE(store->IsUnlocked(2, 1));
  EXPECT_FALSE(store->IsUnlocked(1, 1));
  EXPECT_EQ(world.Find<ArmoryItemUnlock>("panel")->categoryNo, 2);  // the last one shown
  EXPECT_EQ(Read("ArmoryIndicator"), R"({"isNewItem":true,"isItemUpgrade":false})");
  // Bomb 3 already qualified at base 3 but was held back by the limit of one per category, so the
  // next threshold is 3 and a further call could open it.
  EXPECT_EQ(store->rocket.nextBaseLevel, 3);

  // Every base-unlockable plane open: nothing left answers none, not index 8.
  store->plane.totalUnlockedList[1] = true;
  // Plane 1 is now open and the others left are premium, so there is no index to give.
  EXPECT_EQ(store->GetTotalUnlock(1), -1);
  store->plane.nextBaseLevel = 0;  // a stale value from an old file
  // Puts bombs and guns out of reach, so that only the planes, with their threshold of 0, are
  // tried. The call must then open nothing and leave the premium planes locked.
  store->rocket.nextBaseLevel = store->gun.nextBaseLevel = 1000;
  EXPECT_FALSE(store->CheckBaseLevel(3));
  EXPECT_EQ(store->plane.totalUnlockedList, (std::vector<bool>{true, true, false, false, false}));
  store->GetBaseLevel();
  // Recomputing replaces the stale 0 with 1000, the value for a category with nothing left to
  // open.
  EXPECT_EQ(store->plane.nextBaseLevel, 1000);
}

TEST_F(ArmoryDataSaverTest, LevelUnlocksOpenOneItemPerCallAndTheFlowWaitsForThePanel) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  ArmoryDataSaver* store = Load("", R"({"id": "levelpanel", "components": [{"type": "LevelItemUnlockedPanel"}]},)");
  LevelItemUnlockedPanel* panel = world.Find<LevelItemUnlockedPanel>("levelpanel");
  store->levelItemUnlockedPanel = panel;
  int continued = 0;
  // Opens bomb 3 only, though bomb 4 has the same level. The callback is held until the panel is
  // closed by DisablePlane, so the game flow does not run on behind it.
  EXPECT_TRUE(store->CheckLevelUnlockItem(10, [&] { ++continued; }));
  EXPECT_TRUE(store->IsUnlocked(0, 3));
  EXPECT_FALSE(store->IsUnlocked(0, 4));
  EXPECT_EQ(continued, 0);
  panel->DisablePlane();
  EXPECT_EQ(continued, 1);
  // The second call takes bomb 4, and the third finds nothing left at level 10. A null callback is
  // allowed.
  EXPECT_TRUE(store->CheckLevelUnlockItem(10, nullptr));
  EXPECT_TRUE(store->IsUnlocked(0, 4));
  EXPECT_FALSE(store->CheckLevelUnlockItem(10, nullptr));
  EXPECT_FALSE(store->CheckLevelUnlockItem(11, nullptr));
  world.sdk().remoteValues["equip_lock_levels_eb"] = "false";
  // Gun 1 has level 12 and would open here, but with the remote value off the level locks play no
  // part.
  EXPECT_FALSE(store->CheckLevelUnlockItem(12, nullptr));
  EXPECT_FALSE(store->IsUnlocked(2, 1));
}

TEST_F(ArmoryDataSaverTest, TheLevelCatchUpListsANewItemOnceAcrossRestarts) {
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  // Shown as 13, so the locks at levels 10 and 12 are all passed.
  Prefs::SetInt("levelNoPref", 12);
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    ArmoryDataSaver* store = Load();
    world.Frames(1);  // the catch-up runs when the store starts
    EXPECT_TRUE(store->IsUnlocked(0, 3));
    EXPECT_TRUE(store->IsUnlocked(0, 4));
    EXPECT_TRUE(store->IsUnlocked(2, 1));
    EXPECT_TRUE(store->CheckItemPurchased(2, 1));
    // Each entry holds category, item and the crates it still leads, starting at 3. The list must
    // be the same after every start: an item that is already open is not listed again.
    EXPECT_EQ(store->cards.NewlyUnlockedCards,
              (std::vector<Vec3Int>{Vec3Int(0, 3, 3), Vec3Int(0, 4, 3), Vec3Int(2, 1, 3)}));
  }
  // An entry used up by the crates does not come back at the next start.
  ArmoryDataSaver* store = Load();
  // The arguments are list position, category, item and crates left. A count of 0 removes the
  // entry, which moves gun 1 from position 2 to position 1, so the next call passes 1. The order
  // of the two calls matters.
  store->ReduceNewUnlockedCount(0, 0, 3, 0);
  store->ReduceNewUnlockedCount(1, 2, 1, 2);
  EXPECT_EQ(store->cards.NewlyUnlockedCards, (std::vector<Vec3Int>{Vec3Int(0, 4, 3), Vec3Int(2, 1, 2)}));
  store = Load();
  world.Frames(1);
  EXPECT_EQ(store->cards.NewlyUnlockedCards, (std::vector<Vec3Int>{Vec3Int(0, 4, 3), Vec3Int(2, 1, 2)}));
}

TEST_F(ArmoryDataSaverTest, CrateStarsEarnAtMostOneCratePerCallAndKeepTheRemainder) {
  struct Case {
    int next, current, stars;
    bool earned;
    int after;
  };
  // With 5 stars needed: 3 + 4 = 7 leaves 2; 12 leaves 7, enough for another crate that this call
  // does not give; 1 + 3 = 4 earns nothing; exactly 5 earns one and leaves 0.
  const Case cases[] = {{5, 3, 4, true, 2}, {5, 0, 12, true, 7}, {5, 1, 3, false, 4}, {5, 0, 5, true, 0}};
  Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
  ArmoryDataSaver* store = Load();
  for (const Case& c : cases) {
    store->lootBox = {};
    store->lootBox.NextStarsCount = c.next;
    store->lootBox.currentStars = c.current;
    EXPECT_EQ(store->AddStarsCount(c.stars), c.earned);
    EXPECT_EQ(store->lootBox.currentStars, c.after);
    EXPECT_EQ(store->lootBox.StarsLevel, c.earned ? 1 : 0);
  }
  // The last case left the level at 1, so this makes it 2. The file still says 5 for the next
  // crate, and the load below must replace that with the number from the table.
  store->SetLootboxLevel();
  store->SaveLootData();
  EXPECT_EQ(Read("ArmoryLoot"), R"({"StarsLevel":2,"currentStars":0,"NextStarsCount":5})");
  world.sdk().remoteValues["eco_set"] = "4";  // the B table: crate 2 and later need 6
  EXPECT_EQ(Load()->lootBox.NextStarsCount, 6);
}

TEST(ArmoryDataSaverRestartTest, EverythingSurvivesARestartOnTheSameDataFolder) {
  // A folder of this test's own, so parallel runs of it never share one.
  const test_support::TempFolder dir("armory_restart");
  const std::string root = dir.path();
  EngineConfig cfg = eng::testing::World::DefaultConfig();
  // Runs on the project's own data instead of the small catalogue above, hence the eight bombs and
  // nine planes expected below.
  cfg.dataDir = BOMBRUN_SOURCE_DIR "/data";
  cfg.dataRoot = root;
  cfg.inMemoryPrefs = false;  // the preferences database lives in the data folder too
  const std::string scene = R"({"objects": [{"id": "iap", "components": [{"type": "IapDataSaver",
        "fields": {"saveData": {"asset": "assets/armory/SavingNames"}, "isMenu": true}}]},
      {"id": "store", "components": [{"type": "ArmoryDataSaver", "fields": {
        "armoryData": {"asset": "assets/armory/ArmoryDataStorage"}, "saveData": {"asset": "assets/armory/SavingNames"},
        "lootBoxData": {"asset": "assets/armory/LootBoxData"}, "iapData": {"ref": "iap#IapDataSaver"}}}]}]})";
  {
    // The block ends this world before the second one opens the same folder, so the values can
    // only come back through the files and the preferences database.
    eng::testing::World world(cfg);
    world.Load(scene);
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    ArmoryDataSaver* store = world.Find<ArmoryDataSaver>("store");
    ASSERT_EQ(store->rocketAbilities.size(), 8u);
    ASSERT_EQ(store->planeAbilities.size(), 9u);
    // These setters save by themselves. Stars and indicators are changed in memory and need the
    // explicit save calls that follow them.
    store->SetArmoryItemLevel(0, 1, 2);
    store->SetItemCards(1, 3, 7);
    store->SetCurrentGun(2);
    store->SetSkinUnlock(true, 1);
    store->AddStarsCount(2);
    store->SaveLootData();
    store->indicators.isItemUpgrade = true;
    store->SaveIndicatorData();
    store->SetRVaccess(1, 5, nullptr);
    world.Find<IapDataSaver>("iap")->BuyIapPlane(5);
  }
  {
    eng::testing::World world(cfg);
    world.Load(scene);
    ArmoryDataSaver* store = world.Find<ArmoryDataSaver>("store");
    EXPECT_EQ(store->GetArmoryItemLevel(0, 1), 2);
    EXPECT_EQ(store->GetItemCurrentCards(1, 3), 7);
    EXPECT_EQ(store->gun.currentGunNo, 2);
    EXPECT_TRUE(store->CheckSkinUnlock(true, 1));
    EXPECT_EQ(store->lootBox.currentStars, 2);
    EXPECT_TRUE(store->indicators.isItemUpgrade);
    EXPECT_TRUE(store->CheckItemPurchased(1, 5));
    EXPECT_EQ(store->cards.NewlyUnlockedCards, (std::vector<Vec3Int>{Vec3Int(1, 5, 3)}));
    EXPECT_EQ(world.Find<IapDataSaver>("iap")->GetIapPlaneList(), (std::vector<int>{5}));
    EXPECT_EQ(Prefs::GetInt(ArmoryDataSaver::kInstallationMarker), 1);
    // The one on top is plane 5, which is open through SetRVaccess and BuyIapPlane and not through
    // the unlock lists. It has both and must still count once.
    EXPECT_EQ(store->totalItemsUnlocked,
              store->GetTotalUnlockCount(0) + store->GetTotalUnlockCount(1) + store->GetTotalUnlockCount(2) + 1);
  }
}

}  // namespace
