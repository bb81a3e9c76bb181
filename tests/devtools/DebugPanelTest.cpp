// The developer panel's level jump, its level steps and the speed override:
// what each writes into the preferences and the start-up loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devtools/DebugPanel.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/DebugLockSession.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "run/levelloader.h"

using namespace eng;

namespace {

// Drives a DebugPanel inside a small JSON scene and checks what its actions leave behind in Prefs,
// in the level input, in levelloader and in the time scale. Each fixture test calls Build itself
// rather than having SetUp do it, since one must store preferences first and others drop the
// loader or the helper. Build loads the scene, runs a frame and then fills the panel and loader
// pointers, so neither may be used before it. The last test works without the fixture because it
// needs two panels.
struct DebugPanelFixture : ::testing::Test {
  eng::testing::World world;
  // Every action of the panel needs the debug lock open.
  void SetUp() override { DebugLockSession::Unlock(); }
  void TearDown() override { DebugLockSession::Reset(); }
  DebugPanel* panel = nullptr;
  levelloader* loader = nullptr;

  void Build(bool withHelper = true, bool withLoader = true) {
    // Each optional fragment ends in its own comma and the root object comes last, so the JSON
    // stays valid for every combination of the two flags.
    world.Load(std::string(R"({"objects": [)") +
               (withHelper ? R"({"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
                  {"id": "ab", "components": [{"type": "ABmanager"}]},)"
                           : "") +
               (withLoader ? R"({"id": "loader", "name": "Loader", "components": [{"type": "levelloader"}]},)" : "") +
               R"({"id": "root", "name": "DebugRoot", "children": [
          {"id": "panel", "name": "Panel", "components": [{"type": "DebugPanel", "fields": {
            "txtInput_levelNr": {"ref": "input#InputField"}}}], "children": [
            {"id": "input", "name": "LevelInput", "components": [{"type": "InputField"}]}]}]}]})");
    // ASSERT macros return without a value, so Build has to stay void.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    panel = world.Find<DebugPanel>("Panel");
    loader = withLoader ? world.Find<levelloader>("Loader") : nullptr;
    ASSERT_TRUE(panel);
  }
  void Type(const std::string& text) { world.Find<InputField>("LevelInput")->text = text; }
};

TEST_F(DebugPanelFixture, LoadJumpsToTheTypedLevel) {
  struct Case {
    const char* typed;
    int levelNo, rocketLevels, scene, progress;
    int random;  // -1: not written
  };
  // The stored index is the typed number minus one, the progress is that index modulo 5, and step
  // 4 selects scene 2. The rocket count leaves out the boss levels already passed: typing 12 gives
  // index 11, two bosses passed (5 and 10), so 9, with progress 1. Spaces around the number are
  // accepted.
  const std::vector<Case> cases = {
      {"12", 11, 9, 1, 1, -1},  {"5", 4, 4, 2, 4, -1},     // a boss level
      {"6", 5, 4, 1, 0, -1},                               // the boss level 5 does not count
      {"36", 35, 28, 1, 0, -1}, {"44", 43, 35, 1, 3, 16},  // the first looped level is the loop start
      {"50", 49, 40, 2, 4, 21}, {" 7 ", 6, 5, 1, 1, -1},  {"1", 0, 0, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    Build();
    // Clearing after Build removes whatever loading the scene stored, so a -1 read below means
    // that Load did not write the key.
    Prefs::DeleteAll();
    // No case expects scene 0, so a jump that leaves the loader untouched fails.
    loader->Currentlevel = 0;
    Type(c.typed);
    panel->Load();
    EXPECT_EQ(Prefs::GetInt("levelNoPref", -1), c.levelNo);
    EXPECT_EQ(Prefs::GetInt("rocketLevelNoPref", -1), c.rocketLevels);
    EXPECT_EQ(Prefs::GetInt("upgradeStatsLevelNoPref", -1), c.rocketLevels);
    EXPECT_EQ(Prefs::GetInt("levelprogressNo", -1), c.progress);
    EXPECT_EQ(Prefs::GetInt("randomNoPref", -1), c.random);
    EXPECT_EQ(loader->Currentlevel, c.scene);
  }
}

TEST_F(DebugPanelFixture, LoadIgnoresTextThatIsNoNumber) {
  // A level below 1 is refused like text that is no number.
  for (const char* typed : {"", "abc", "12a", "1.5", "0", "-3"}) {
    SCOPED_TRACE(typed);
    Build();
    Prefs::DeleteAll();
    // 7 is neither of the scenes a jump selects, so an unwanted write would show.
    loader->Currentlevel = 7;
    Type(typed);
    panel->Load();
    EXPECT_FALSE(Prefs::HasKey("levelNoPref"));
    EXPECT_EQ(loader->Currentlevel, 7);
  }
}

TEST_F(DebugPanelFixture, TheStepsMoveTheLevelIndexButNeverBelowZero) {
  // Stored before Build, because the panel has already put the level into the input by the time
  // Build returns.
  Prefs::SetInt("levelNoPref", 3);
  Build();
  EXPECT_EQ(world.Find<InputField>("LevelInput")->text, "4") << "the input shows the stored level";
  panel->AddLevelNr();
  EXPECT_EQ(Prefs::GetInt("levelNoPref", -1), 4);
  EXPECT_EQ(world.Find<InputField>("LevelInput")->text, "5");
  EXPECT_EQ(loader->Currentlevel, 2) << "level 5 is a boss level";
  // Six steps down from index 4 reach 0 after four, so the last two test the lower bound.
  for (int i = 0; i < 6; ++i) panel->SubLevelNr();
  EXPECT_EQ(panel->_currentLvlNr, 0);
  EXPECT_EQ(Prefs::GetInt("levelNoPref", -1), 0) << "still written at index 0";
  EXPECT_EQ(world.Find<InputField>("LevelInput")->text, "1");
  EXPECT_EQ(loader->Currentlevel, 1);
}

TEST_F(DebugPanelFixture, WithoutALoaderTheStepsWarnAndStillWriteTheLevel) {
  Build(true, false);
  // The step goes from index 0 to 1; the absent loader costs only the scene choice, not the stored
  // level.
  panel->AddLevelNr();
  EXPECT_EQ(Prefs::GetInt("levelNoPref", -1), 1);
  const std::vector<std::string> warnings = world.LogTexts(LogType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "DebugPanel:: levelloader is not found."), warnings.end());
}

TEST_F(DebugPanelFixture, ChangeSpeed2OverridesTheGameSpeedThroughTheHelper) {
  Build();
  panel->ChangeSpeed2(3);
  EXPECT_FLOAT_EQ(OV_RemoteConfigHelper::Instance->TempSpeed, 3);
  // TempSpeed changes at once, but the time scale is checked only after frames have run, as the
  // helper carries the value over.
  world.Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 3);
  panel->ChangeSpeed2(0);
  EXPECT_FLOAT_EQ(OV_RemoteConfigHelper::Instance->TempSpeed, 0);
  // The time scale is static engine state that this test raised to 3, so it is put back to 1 for
  // whatever runs next.
  Time::set_timeScale(1);
}

TEST_F(DebugPanelFixture, ChangeSpeed2WithoutAHelperOnlyWarns) {
  Build(false);
  panel->ChangeSpeed2(3);
  const std::vector<std::string> warnings = world.LogTexts(LogType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "DebugPanel:: OV_RemoteConfigHelper is not found."),
            warnings.end());
  world.Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(DebugPanelTest, TheFirstPanelIsTheInstanceAndHidesThroughItsParent) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "root", "name": "DebugRoot", "children": [{"id": "a", "name": "First", "components": [{"type": "DebugPanel"}]}]},
    {"id": "b", "name": "Second", "components": [{"type": "DebugPanel"}]}]})");
  world.Frames(1);
  // Both panels are loaded by now, and the later one has not replaced the first.
  EXPECT_EQ(DebugPanel::Instance.get(), world.Find<DebugPanel>("First"));
  DebugPanel::Instance->SetSelfActive(false);
  EXPECT_FALSE(world.FindObject("DebugRoot")->activeSelf()) << "the panel's parent is hidden";
  world.Find<DebugPanel>("Second")->SetSelfActive(false);
  EXPECT_FALSE(world.FindObject("Second")->activeSelf()) << "without a parent the panel itself";
}

}  // namespace
