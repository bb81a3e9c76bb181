// The armory through the runner, as a player at the third level meets it:
// the menu's ARMORY button opens it, a bomb is levelled up with cash on its
// page, a gun with a watched video, a gun and a plane are unlocked by video,
// the first gun is equipped again, the armory closes and the run starts with
// what was equipped. The armory example script of data/ does the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/ProjectData.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::LineIndex;

using test_support::ReadText;

int IndexAfter(const std::vector<std::string>& lines, const std::string& text, int after) {
  for (int i = after + 1; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

// A player at the third level (the armory unlocks there) at base level 2,
// holding 150 cash: enough for the first bomb's level (100), too little for
// the first gun's (120).
void SeedPlayer(const test_support::TempFolder& dir, int cash) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", 2);
  prefs->SetInt("levelprogressNo", 2);
  prefs->SetInt("baseLevelNopref", 2);
  prefs->SetInt("cashPref", cash);
}

}  // namespace

TEST(ArmoryRunnerTest, LevelUpsByCashAndVideoUnlocksAndEquipsAreSavedAndTheRunFliesWithThem) {
  test_support::TempFolder dir;
  SeedPlayer(dir, 150);
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/armory.input.txt";
  const auto r =
      test_support::RunnerProcess::Run("--seconds 24 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;

  // The game's own trace, without the SDK calls between its lines.
  std::vector<std::string> lines;
  for (const std::string& line : r.lines)
    if (line.rfind("native ", 0) != 0) lines.push_back(line);
  const int level = LineIndex(lines, "scene-load index=1 name=Level");
  ASSERT_GE(level, 0);
  // The cash level-up: level, cards and cash saved in one step.
  const int bombLevel = IndexAfter(lines, "save file=ArmoryRocket.json", level);
  const int bombCards = IndexAfter(lines, "save file=ArmoryCard.json", bombLevel);
  const int paid = IndexAfter(lines, "pref cashPref=50", level);
  ASSERT_GT(bombLevel, level);
  EXPECT_EQ(bombCards, bombLevel + 1);
  EXPECT_EQ(paid, bombCards + 1) << "the price, 100, is taken with the level";
  // The video level-up of the gun takes no cash.
  const int gunLevel = IndexAfter(lines, "save file=ArmoryGun.json", paid);
  EXPECT_GT(gunLevel, paid);
  for (const std::string& line : lines) {
    if (line.rfind("pref cashPref=", 0) == 0) {
      EXPECT_EQ(line, "pref cashPref=50");
    }
  }
  // The unlocks by video record the access.
  EXPECT_GT(IndexAfter(lines, "save file=ArmoryRVAcessCards.json", gunLevel), gunLevel);
  const int started = LineIndex(r.lines, "\"mission_started\"");
  const int gunSaved = LineIndex(r.lines, "save file=ArmoryGun.json");
  EXPECT_GT(started, gunSaved) << "the menu's start button starts the run after the armory closed";

  const std::string saves = dir / "persistent";
  const std::string bombs = ReadText(saves + "/ArmoryRocket.json");
  const std::string planes = ReadText(saves + "/ArmoryPlane.json");
  const std::string guns = ReadText(saves + "/ArmoryGun.json");
  const std::string access = ReadText(saves + "/ArmoryRVAcessCards.json");
  EXPECT_NE(bombs.find("\"currentRocketNo\":0"), std::string::npos) << bombs;
  EXPECT_NE(bombs.find("\"upgrades\":[1,0,"), std::string::npos) << bombs;
  EXPECT_NE(planes.find("\"currentPlaneNo\":1"), std::string::npos) << "the Hawk, unlocked by video, is equipped";
  EXPECT_NE(guns.find("\"currentGunNo\":0"), std::string::npos) << "the first gun was equipped again";
  EXPECT_NE(guns.find("\"upgrades\":[1,0,"), std::string::npos) << guns;
  EXPECT_NE(access.find("\"planesUnlocked\":[true,true,"), std::string::npos) << access;
  EXPECT_NE(access.find("\"gunsUnlocked\":[true,true,"), std::string::npos) << access;

  // The run flies with them: the bomb at level 2 (power 200) with the Hawk's
  // bomb-power bonus (20), the first gun at level 2 (fire rate 4 raised by 5%).
  const std::size_t lastPower = r.err.rfind("Rocket Power : ");
  ASSERT_NE(lastPower, std::string::npos);
  EXPECT_EQ(r.err.compare(lastPower, 18, "Rocket Power : 220"), 0) << r.err.substr(lastPower, 40);
  const std::size_t lastRate = r.err.rfind("FireRate is : ");
  ASSERT_NE(lastRate, std::string::npos);
  EXPECT_EQ(r.err.compare(lastRate, 17, "FireRate is : 4.2"), 0) << r.err.substr(lastRate, 40);
}

TEST(ArmoryRunnerTest, TheArmoryIsLockedBeforeTheThirdLevel) {
  test_support::TempFolder dir;
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 1);
  }
  const std::string script = dir.Write("locked.txt",
                                       "0.0 interstitial none\n"
                                       "1.5 click /HUD/Canvas/Menu/ArmoryMenu/ArmoryButton\n"
                                       "2.0 click /HUD/Canvas/Menu/ArmoryMenu/ArmoryLockButton\n"
                                       "2.5 click /HUD/Canvas/Armory/ArmoryPanel/Close\n");
  const auto r =
      test_support::RunnerProcess::Run("--seconds 3 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("line 2: no button at '/HUD/Canvas/Menu/ArmoryMenu/ArmoryButton'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 3: no button"), std::string::npos) << "the lock button is shown";
  EXPECT_NE(r.err.find("line 4: no button at '/HUD/Canvas/Armory/ArmoryPanel/Close'"), std::string::npos)
      << "the locked button does not open the armory";
}

TEST(ArmoryRunnerTest, TheCrateScreensArmoryButtonOpensTheArmoryInTheNextLevel) {
  test_support::TempFolder dir;
  SeedPlayer(dir, 150);
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/armory-crate.input.txt";
  const auto r =
      test_support::RunnerProcess::Run("--seconds 72 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Every click found its button: the armory, its card and its page were
  // shown in the next level without a tap on the menu's ARMORY button.
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;
  const int won = LineIndex(r.lines, "pref levelNoPref=3");
  ASSERT_GE(won, 0) << "the third level was won";
  const int tapped = IndexAfter(r.lines, "\"lootBoxHangarTapped\"", won);
  ASSERT_GT(tapped, won);
  const int next = IndexAfter(r.lines, "scene-load index=1 name=Level", tapped);
  ASSERT_GT(next, tapped) << "the crate screen's Armory button loads the next level";
  const int page = IndexAfter(r.lines, "\"itemPageOpened\"", next);
  EXPECT_GT(page, next) << "the armory was open on arrival: its card opened the page";
  EXPECT_EQ(IndexAfter(r.lines, "\"HangarButtonOpened\"", next), -1) << "the arrival sends no button event";
  EXPECT_GT(IndexAfter(r.lines, "\"missionStartedItems\"", page), page) << "the run started after the armory closed";
}
