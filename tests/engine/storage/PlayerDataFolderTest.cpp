// The player's data folder as the engine opens it at boot: stale temporary
// files of a killed game go, and a read-only folder is read, never written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SaveFile.h"
#include "tests/support/TempFolder.h"

namespace storage_player_folder_test {
// The initial 0 differs from the 2 in the saved file, so a load that fills in nothing is noticed.
struct Loot {
  int StarsLevel = 0;
};
}  // namespace storage_player_folder_test

ENG_RECORD(storage_player_folder_test::Loot, StarsLevel)

namespace storage_player_folder_test {
namespace {

using eng::File;

// Boots on the given root without a boot scene. The tests place their files where the engine looks
// for them: preferences directly under the root, saves in "persistent".
eng::EngineConfig Config(const std::string& root) {
  eng::EngineConfig cfg;
  cfg.dataRoot = root;
  cfg.loadBootScene = false;
  return cfg;
}

TEST(PlayerDataFolder, BootRemovesTheTemporaryFilesOfAKilledGame) {
  test_support::TempFolder root;
  std::filesystem::create_directories(root / "persistent");
  ASSERT_TRUE(File::WriteAllText(root / "persistent/ArmoryRocket.json", "{}"));
  ASSERT_TRUE(File::WriteAllText(root / "persistent/ArmoryRocket.json.tmp-123-9", "{\"half"));
  {
    // The inner scope shuts the engine down before the folder is checked.
    eng::Engine engine;
    ASSERT_TRUE(engine.Boot(Config(root.path())));
  }
  EXPECT_TRUE(File::Exists(root / "persistent/ArmoryRocket.json"));
  EXPECT_FALSE(std::filesystem::exists(root / "persistent/ArmoryRocket.json.tmp-123-9"));
}

// Run in a child as an unprivileged user when the tests run as root (root
// may write anywhere).
TEST(PlayerDataFolder, AReadOnlyFolderIsReadAndNothingIsSaved) {
  test_support::TempFolder root;
  std::filesystem::create_directories(root / "persistent");
  // The store is a temporary that closes at the end of this statement, so the 9 is in the file
  // before the modes change.
  eng::PrefsStore::OpenFile(root / "prefs.sqlite3")->SetInt("levelNoPref", 9);
  ASSERT_TRUE(File::WriteAllText(root / "persistent/LootData.json", R"({"StarsLevel":2})"));
  for (const char* p : {"prefs.sqlite3", "persistent/LootData.json"}) ASSERT_EQ(::chmod((root / p).c_str(), 0444), 0);
  // Read-only files are not enough: replacing a file by renaming another over it needs write
  // permission on the folder only.
  for (const char* p : {"persistent", ""}) ASSERT_EQ(::chmod((root / p).c_str(), 0555), 0);
  const std::string prefsBefore = File::ReadAllText(root / "prefs.sqlite3");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after giving up root the process may no longer change it. Code
    // 10 means the change of user failed, not a check.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    std::vector<std::string> lines;
    // The sink is set before the boot to catch its first line, and the list is declared outside
    // the engine's scope so that it outlives the engine.
    eng::Debug::SetSink([&](eng::LogType, std::string_view m) { lines.emplace_back(m); });
    {
      eng::Engine engine;
      // Each check has its own exit code, since a failed expectation in the child would not reach
      // the parent's results.
      if (!engine.Boot(Config(root.path()))) _exit(1);
      if (eng::Prefs::GetInt("levelNoPref") != 9) _exit(2);
      eng::Prefs::SetInt("levelNoPref", 10);
      if (eng::Prefs::GetInt("levelNoPref") != 10) _exit(3);  // kept for the run
      if (!eng::SaveFile::ReadOnly()) _exit(4);
      Loot loot;
      const eng::SaveFile file(root / "persistent/LootData.json");
      if (file.Load(loot) != eng::SaveFile::Result::Loaded || loot.StarsLevel != 2) _exit(5);
      loot.StarsLevel = 3;
      // Here success is the error: a save in a read-only run has to return false.
      if (file.Save(loot)) _exit(6);
      engine.Quit();
    }
    const std::string said = "the data folder '" + root.path() + "' is read-only: nothing will be saved in this run";
    if (lines.empty() || lines.front() != said) _exit(7);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // An unprivileged user cannot delete entries from a folder without write permission, so it is
  // given back.
  for (const char* p : {"persistent", ""}) ASSERT_EQ(::chmod((root / p).c_str(), 0755), 0);
  EXPECT_EQ(File::ReadAllText(root / "prefs.sqlite3"), prefsBefore);
  EXPECT_EQ(File::ReadAllText(root / "persistent/LootData.json"), R"({"StarsLevel":2})");
  // The 10 set by the child lived only in its memory; the stored value is still 9.
  EXPECT_EQ(eng::PrefsStore::OpenFile(root / "prefs.sqlite3")->GetInt("levelNoPref"), 9);
  eng::SaveFile::BeginRun(false);
}

}  // namespace
}  // namespace storage_player_folder_test
