// The metagame's save store: both records start from the scene's values
// without files, every change rewrites its file whole, and the next store
// (the next scene, or the next run of the app) reads what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/MetaDataSaver.h"
#include "engine/loop/Application.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "tests/support/TempFolder.h"

using namespace eng;

namespace {

// Loads a one-object scene holding a store, whose starting record is given as JSON text, and
// checks what the store keeps in memory and what it leaves on disk. The fixture gives each world
// of a test the same data folder, so a second world stands for the next scene or the next run. A
// record found on disk wins over the one in the scene, which is why the later worlds load an empty
// one. The player record and the attack record live in separate files and are saved separately.
std::string StoreScene(const std::string& metaData = "{}") {
  return R"({"objects": [{"id": "Store", "components": [{"type": "MetaDataSaver", "fields": {"metaData": )" + metaData +
         R"(}}]}]})";
}

// The same data folder for every world of one test.
struct MetaDataSaverTest : ::testing::Test {
  // Declared in the fixture and not in a world, so the folder and its files outlive each world
  // that a test opens and closes.
  test_support::TempFolder dir{"metadatasaver"};
  EngineConfig Config() const {
    EngineConfig cfg = eng::testing::World::DefaultConfig();
    cfg.dataRoot = dir.path();
    return cfg;
  }
};

TEST_F(MetaDataSaverTest, WithoutFilesTheRecordsAreTheDefaultsAndNothingIsWritten) {
  eng::testing::World world(Config());
  world.Load(StoreScene());
  MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->saveFilePath, Application::persistentDataPath() + "/PlayerData.json");
  EXPECT_EQ(store->saveAttackFilePath, Application::persistentDataPath() + "/AttackData.json");
  EXPECT_EQ(store->GetEnemyCount(), 0);
  EXPECT_EQ(store->metaData.AttackEntername, "main screen");
  EXPECT_EQ(store->metaData.AttackRvEntrance, "free");
  EXPECT_FALSE(store->metaData.isRevenge);
  EXPECT_FALSE(File::Exists(store->saveFilePath));
  EXPECT_FALSE(File::Exists(store->saveAttackFilePath));
  const std::vector<std::string> logs = world.LogTexts();
  EXPECT_NE(std::find(logs.begin(), logs.end(), "There is no save files to load!"), logs.end());
  EXPECT_NE(std::find(logs.begin(), logs.end(), "There is no Attack files to load!"), logs.end());
}

TEST_F(MetaDataSaverTest, RemoveRevengeListTakesOutTheChosenEntryAlignedAndSavesIt) {
  {
    // This world ends with the inner block, before the next one opens on the same folder, so the
    // second half can only see what reached the file.
    eng::testing::World world(Config());
    // Names and flags repeat: the entries stay aligned by position.
    world.Load(StoreScene(R"({"enemyName": ["A", "B", "A"], "flagNo": [2, 2, 5], "loots": [50, 30, 20],
        "isRevenge": true, "revengeNo": 1, "AttackEntername": "base", "AttackRvEntrance": "RV"})"));
    MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
    // Entry 1 goes from all three lists: B, flag 2 and loot 30. Removing by value would go wrong
    // here, since flag 2 also stands at position 0 and name A stands twice.
    store->RemoveRevengeList();
    EXPECT_EQ(store->metaData.enemyName, (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(store->metaData.flagNo, (std::vector<int>{2, 5}));
    EXPECT_EQ(store->metaData.loots, (std::vector<int>{50, 20}));
    EXPECT_FALSE(store->metaData.isRevenge);
    EXPECT_EQ(store->metaData.revengeNo, 0);
  }
  eng::testing::World world(Config());
  world.Load(StoreScene());  // the scene's empty record is replaced by the file
  const MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
  EXPECT_EQ(store->metaData.enemyName, (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(store->metaData.flagNo, (std::vector<int>{2, 5}));
  EXPECT_EQ(store->metaData.loots, (std::vector<int>{50, 20}));
  EXPECT_FALSE(store->metaData.isRevenge);
  EXPECT_EQ(store->metaData.AttackEntername, "base");
  EXPECT_EQ(store->metaData.AttackRvEntrance, "RV");
}

TEST_F(MetaDataSaverTest, RemoveRevengeListKeepsEntriesItCannotName) {
  struct Case {
    const char* name;
    const char* record;
    std::vector<std::string> names;
    std::vector<int> loots;
    bool written;
  };
  // In the first case isRevenge is absent, so index 0 names nobody and no file is written. In the
  // second, B at index 1 is removed while the single loot, which belongs to A, stays. In the
  // third, index 4 matches no entry, yet the revenge flag is still cleared and that change is
  // saved.
  const std::vector<Case> cases = {
      {"no revenge chosen",
       R"({"enemyName": ["A", "B"], "flagNo": [1, 2], "loots": [5, 6], "revengeNo": 0})",
       {"A", "B"},
       {5, 6},
       false},
      {"loot not known yet",
       R"({"enemyName": ["A", "B"], "flagNo": [1, 2], "loots": [5], "isRevenge": true,
          "revengeNo": 1})",
       {"A"},
       {5},
       true},
      {"index past the list",
       R"({"enemyName": ["A"], "flagNo": [1], "loots": [5], "isRevenge": true,
          "revengeNo": 4})",
       {"A"},
       {5},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built without Config(), so the cases stay out of the fixture's folder: there, the file saved
    // by one case would replace the record the next case puts in its scene.
    eng::testing::World world;
    world.Load(StoreScene(c.record));
    MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
    store->RemoveRevengeList();
    EXPECT_EQ(store->metaData.enemyName, c.names);
    EXPECT_EQ(store->metaData.loots, c.loots);
    EXPECT_FALSE(store->metaData.isRevenge);
    EXPECT_EQ(File::Exists(store->saveFilePath), c.written);
  }
}

TEST_F(MetaDataSaverTest, AddEnemyShieldAlternatesAndEveryFlipIsSaved) {
  {
    eng::testing::World world(Config());
    world.Load(StoreScene());
    MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
    // The call flips the stored flag and returns the new value: false by default, so the first
    // call gives true.
    EXPECT_TRUE(store->AddEnemyShield());
    EXPECT_TRUE(File::Exists(store->saveAttackFilePath));
    EXPECT_FALSE(File::Exists(store->saveFilePath)) << "only the attack record changed";
  }
  eng::testing::World world(Config());
  world.Load(StoreScene());
  MetaDataSaver* store = world.Find<MetaDataSaver>("Store");
  EXPECT_TRUE(store->attackData.addEnemyShield);
  // The flag was read back as true, so this flip gives false; a store that had lost the first flip
  // would answer true again.
  EXPECT_FALSE(store->AddEnemyShield());
}

}  // namespace
