// The developer panel's currencies, sample saves and wipe, the loop start it
// cannot use, and its refusals while the debug lock is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/DebugPanel.h"
#include "engine/loop/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/DebugLockSession.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "progression/stores/IapDataSaver.h"
#include "tests/support/TempFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The five sample files, byte for byte.
const std::vector<std::pair<std::string, std::string>> kSampleFiles = {
    {"ArmoryRVAcessCards.json",
     R"({"rocketsUnlocked":[true,true,true,true,true,true,true,true],"planesUnlocked":[true,true,true,true,true,true,true,true,true],"gunsUnlocked":[true,true,true,true,true]})"},
    {"ArmoryGun.json",
     R"({"currentGunNo":0,"totalUnlocked":5,"totalUnlockedList":[true,true,true,true,true],"nextBaseLevel":3,"upgrades":[0,0,0,0,0]})"},
    {"ArmoryPlane.json",
     R"({"currentPlaneNo":0,"totalUnlocked":5,"totalUnlockedList":[true,true,true,true,true,true,true,true],"nextBaseLevel":4,"upgrades":[0,0,0,0,0,0,0,0,0]})"},
    {"ArmoryRocket.json",
     R"({"currentRocketNo":1,"totalUnlocked":8,"totalUnlockedList":[true,true,true,true,true,true,true,true],"nextBaseLevel":5,"upgrades":[0,0,0,0,0,0,0,0]})"},
    {"ArmoryCard.json",
     R"({"currentRocketCards":[1000,1000,1000,1000,1000,1000,1000,1000],"currentPlaneCards":[1000,2000,2000,2000,2000,2000,2000,2000,2000],"currentGunCards":[2080,2000,2000,2000,2000],"NewlyUnlockedCards":[{"x":0,"y":1,"z":3}]})"},
};

// Scene with a DebugPanel, its four input fields, and the store and remote config helper that its
// actions work with. SetUp unlocks the session because the panel refuses its actions otherwise,
// and TearDown closes it so that the unlock does not reach later tests. A test puts text into a
// field, calls the panel's method directly, and reads the effect from the preferences, the store
// component or the files in the persistent data folder.
struct DebugPanelActions : ::testing::Test {
  eng::testing::World world;
  DebugPanel* panel = nullptr;

  void SetUp() override {
    DebugLockSession::Unlock();
    // Both the panel and the store refer to this asset, so the project's own text for it is added
    // before the scene that names it is loaded.
    world.AddFile("assets/armory/SavingNames.asset.json",
                  File::ReadAllText(std::string(BOMBRUN_SOURCE_DIR) + "/data/assets/armory/SavingNames.asset.json"));
    world.Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "iap", "name": "IapStore", "components": [{"type": "IapDataSaver", "fields": {
        "saveData": {"asset": "assets/armory/SavingNames"}}}]},
      {"id": "root", "name": "DebugRoot", "children": [
        {"id": "panel", "name": "Panel", "components": [{"type": "DebugPanel", "fields": {
          "txtInput_levelNr": {"ref": "level#InputField"}, "txtInput_Bricks": {"ref": "bricks#InputField"},
          "txtInput_Cash": {"ref": "cash#InputField"}, "txtInput_Skip": {"ref": "skip#InputField"},
          "saveData": {"asset": "assets/armory/SavingNames"}}}], "children": [
          {"id": "level", "name": "Level", "components": [{"type": "InputField"}]},
          {"id": "bricks", "name": "Bricks", "components": [{"type": "InputField"}]},
          {"id": "cash", "name": "Cash", "components": [{"type": "InputField"}]},
          {"id": "skip", "name": "Skip", "components": [{"type": "InputField"}]}]}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    panel = world.Find<DebugPanel>("Panel");
  }
  void TearDown() override { DebugLockSession::Reset(); }
  // Sets the text as it is, without a click or key input; the panel reads it when an action is
  // called.
  void Type(const char* field, const std::string& text) { world.Find<InputField>(field)->text = text; }
  std::string Persistent() const { return Application::persistentDataPath(); }
};

}  // namespace

TEST_F(DebugPanelActions, TheTypedCountsAreSetAndNegativeOrBrokenOnesRefused) {
  struct Case {
    const char* typed;
    int expected;  // -1: unchanged
  };
  // The whole text must be a non-negative int, with spaces around it allowed. "1e3" is refused
  // rather than read as 1, and 2147483647 is the largest 32-bit value, so one more is refused
  // instead of wrapping round.
  const std::vector<Case> cases = {{"250", 250}, {"0", 0}, {" 12 ", 12}, {"2147483647", 2147483647},
                                   {"-1", -1},   {"", -1}, {"1e3", -1},  {"2147483648", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    // Three different starting values, set again for each row, tell a refused entry from a written
    // 0 and reveal a count that lands in the wrong place.
    Prefs::SetInt("brickNoPref", 77);
    Prefs::SetInt("cashPref", 88);
    world.Find<IapDataSaver>("IapStore")->iapData.skipItsCount = 99;
    Type("Bricks", c.typed);
    Type("Cash", c.typed);
    Type("Skip", c.typed);
    panel->AddBrick();
    panel->AddCash();
    panel->AddSkip();
    EXPECT_EQ(Prefs::GetInt("brickNoPref"), c.expected < 0 ? 77 : c.expected);
    EXPECT_EQ(Prefs::GetInt("cashPref"), c.expected < 0 ? 88 : c.expected);
    EXPECT_EQ(world.Find<IapDataSaver>("IapStore")->GetSkipItsCount(), c.expected < 0 ? 99 : c.expected);
  }
  // The skip tickets reach the store's file.
  Type("Skip", "3");
  panel->AddSkip();
  // The loop above read the store's count in memory; loading into a fresh object shows that the
  // count was also written out.
  IapDataSaver::IapData saved;
  ASSERT_EQ(SaveFile(Persistent() + "/IapData.json").Load(saved), SaveFile::Result::Loaded);
  EXPECT_EQ(saved.skipItsCount, 3);
}

TEST_F(DebugPanelActions, UnlockEverythingWritesTheCashAndTheFiveSampleFiles) {
  // A shorter gun file is already there, so the comparison below also proves that existing content
  // is replaced completely, not kept or merged.
  File::WriteAllText(Persistent() + "/ArmoryGun.json", R"({"currentGunNo":2})");
  panel->SetUpgradePrice();
  EXPECT_EQ(Prefs::GetInt("cashPref"), 10000000);
  for (const auto& [name, text] : kSampleFiles) {
    SCOPED_TRACE(name);
    // The comparison is on the raw text, so a changed key order or added spacing fails as well.
    EXPECT_EQ(File::ReadAllText(Persistent() + "/" + name), text);
  }
  for (const auto& e : fs::directory_iterator(Persistent()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST_F(DebugPanelActions, TheWipeDeletesPreferencesAndOnlyRegularFilesDirectlyInTheFolder) {
  // Lies outside the persistent folder and serves as the target of the links, so a wipe that
  // followed them would delete something here.
  test_support::TempFolder outside("bombrun-wipe-outside");
  const std::string kept = outside.Write("keep.json", "{}");
  fs::create_directories(outside / "folder");
  Prefs::SetInt("cashPref", 5);
  Prefs::SetInt("levelNoPref", 3);
  const std::string p = Persistent();
  for (const char* name : {"PlayerData.json", "AttackData.json", "ArmoryRocket.json", "IapData.json"})
    File::WriteAllText(p + "/" + name, "{}");
  fs::create_directories(p + "/sub");
  File::WriteAllText(p + "/sub/inner.json", "{}");
  // One link leads to a file and one to a directory, since following either would take the wipe
  // out of its folder in a different way.
  fs::create_symlink(kept, p + "/link.json");
  fs::create_directory_symlink(outside / "folder", p + "/linkdir");
  panel->ClearPersistentData();
  EXPECT_FALSE(Prefs::HasKey("cashPref"));
  EXPECT_FALSE(Prefs::HasKey("levelNoPref"));
  for (const char* name : {"PlayerData.json", "AttackData.json", "ArmoryRocket.json", "IapData.json"})
    EXPECT_FALSE(fs::exists(p + "/" + name)) << name;
  EXPECT_TRUE(fs::exists(p + "/sub/inner.json")) << "sub-folders are not entered";
  EXPECT_TRUE(fs::is_symlink(p + "/link.json")) << "a link is not a regular file of the folder";
  EXPECT_TRUE(fs::exists(kept)) << "what a link points at stays";
  EXPECT_TRUE(fs::exists(outside / "folder"));
}

// The expected values fit start + 40 % (35 - start): a start of 34 gives 34 + 40 % 1 = 34, and 0
// gives 0 + 40 % 35 = 5. At 35 the divisor would be zero and at 40 negative, so these starts, like
// -1, must leave randomNoPref unwritten and log a warning.
TEST_F(DebugPanelActions, ALoopStartThatLeavesNoLoopSkipsTheLoopedLevel) {
  struct Case {
    const char* loopStart;
    int random;  // -1: not written
  };
  for (const Case& c : std::vector<Case>{{"34", 34}, {"35", -1}, {"40", -1}, {"-1", -1}, {"0", 5}}) {
    SCOPED_TRACE(c.loopStart);
    // Without this the 34 written by the first row would remain, and the -1 default below could
    // not show that nothing was written.
    Prefs::DeleteAll();
    // The last row expects no warning but follows one that logs it, so old entries have to go
    // first.
    world.ClearLogs();
    OV_RemoteConfigHelper::Instance->SetRuntimeOverride("level_loop_eb", c.loopStart);
    Type("Level", "50");  // 40 rocket levels before it
    panel->Load();
    // The stored level counts from zero: a typed 50 becomes 49.
    EXPECT_EQ(Prefs::GetInt("levelNoPref", -1), 49) << "the jump itself goes on";
    EXPECT_EQ(Prefs::GetInt("randomNoPref", -1), c.random);
    bool warned = false;
    for (const std::string& w : world.LogTexts(LogType::Warning))
      warned |= w.find("randomNoPref is not written") != std::string::npos;
    EXPECT_EQ(warned, c.random < 0);
  }
}

TEST_F(DebugPanelActions, EveryActionIsRefusedWhileTheLockIsClosed) {
  // Undoes the unlock from SetUp, so the calls below meet a closed lock.
  DebugLockSession::Reset();
  Prefs::SetInt("cashPref", 5);
  File::WriteAllText(Persistent() + "/PlayerData.json", "{}");
  // All four texts would be accepted in an unlocked session, so a refusal cannot come from the
  // parsing.
  Type("Level", "12");
  Type("Cash", "100");
  Type("Bricks", "100");
  Type("Skip", "100");
  panel->Load();
  panel->AddLevelNr();
  panel->SubLevelNr();
  panel->AddCash();
  panel->AddBrick();
  panel->AddSkip();
  panel->ChangeSpeed2(3);
  panel->SetUpgradePrice();
  panel->ClearPersistentData();
  panel->SetSelfActive(true);
  // An unchanged 5 rules out three actions at once: AddCash would store 100, SetUpgradePrice
  // 10000000, and the wipe would remove the key.
  EXPECT_EQ(Prefs::GetInt("cashPref"), 5);
  EXPECT_FALSE(Prefs::HasKey("levelNoPref"));
  EXPECT_FALSE(Prefs::HasKey("brickNoPref"));
  EXPECT_EQ(world.Find<IapDataSaver>("IapStore")->GetSkipItsCount(), 0);
  EXPECT_FLOAT_EQ(OV_RemoteConfigHelper::Instance->TempSpeed, 0);
  // The surviving file shows that the wipe did not run, and the absent gun file that no samples
  // were written.
  EXPECT_TRUE(fs::exists(Persistent() + "/PlayerData.json"));
  EXPECT_FALSE(fs::exists(Persistent() + "/ArmoryGun.json"));
  // One warning for each of the ten calls from Load to SetSelfActive(true), so no refusal is
  // silent or reported twice.
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 10u);
  panel->SetSelfActive(false);  // hiding is always allowed
  // The call hides DebugRoot, the parent of the object that carries the panel.
  EXPECT_FALSE(world.FindObject("DebugRoot")->activeSelf());
}
