// The player base through the runner, from the menu of level 7 with the
// example script: the one-time unlock with its start bricks, the base scene,
// bricks thrown while the button is held raising the first building, the
// completed building raising the base level and the boost, the base-level
// unlock panel equipping its gun by video, and the play button going back to
// the level scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::HasLine;
using test_support::LineIndex;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// A data folder at display level 7 (counter 6): the level that unlocks the base.
void SeedLevelSeven(const TempFolder& dir) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", 6);
}

int LastIndex(const std::vector<std::string>& lines, const std::string& text) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) found = i;
  return found;
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

TEST(PlayerBaseRunnerTest, TheBaseUnlocksIsBuiltWithBricksAndLeadsBackToTheLevel) {
  TempFolder dir("bombrun-player-base");
  SeedLevelSeven(dir);
  const auto r = RunnerProcess::Run("--seconds 30 --trace --data-dir " + dir.path() + " --input " +
                                    std::string(BOMBRUN_SOURCE_DIR) + "/data/base.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;

  // The unlock on the menu of level 7: the start bricks and the saved flag.
  const int level = LineIndex(lines, "scene-load index=1 name=Level");
  const int bricks = LineIndex(lines, "pref brickNoPref=70");
  const int unlocked = LineIndex(lines, "save file=PlayerData.json");
  const int base = LineIndex(lines, "scene-load index=3 name=Base");
  ASSERT_GE(level, 0);
  EXPECT_GT(bricks, level);
  EXPECT_GT(unlocked, level);
  ASSERT_GT(base, bricks) << "the base scene follows the unlock";
  EXPECT_EQ(Count(lines, "pref baseUnlockedcheckPref=1"), 1) << "the start bricks are granted once";
  EXPECT_EQ(Count(lines, "scene-load index=3 name=Base"), 1) << "the unlock happens once";

  // Holding the button throws: each throw saves the building's bricks and
  // the bricks held together, and the first building (60 bricks) fills.
  const int firstThrow = LineIndex(lines, "pref PlayerBaseHealthPref=1");
  ASSERT_GT(firstThrow, base);
  EXPECT_EQ(lines[static_cast<std::size_t>(firstThrow - 2)], "pref brickNoPref=69");
  EXPECT_TRUE(HasLine(lines, "pref PlayerBaseHealthPref=59"));
  const int next = LineIndex(lines, "pref PlayerBasePartNoPref=1");
  EXPECT_GT(next, firstThrow);
  // A building just filled is saved as the next one, still empty (not with
  // the full building's bricks).
  ASSERT_LT(next + 1, static_cast<int>(lines.size()));
  EXPECT_EQ(lines[static_cast<std::size_t>(next + 1)], "pref PlayerBaseHealthPref=0");
  EXPECT_TRUE(HasLine(lines, "pref prevBaseHealthpref=185")) << "the next building's cost";
  // The completed building raises the base level and the boost.
  const int levelUp = LineIndex(lines, "pref baseLevelNopref=1");
  const int boost = LineIndex(lines, "pref boostNoPref=1");
  EXPECT_GT(levelUp, next);
  EXPECT_GT(boost, next);

  // Base level 2 unlocks the items due there (the bomb, the plane and the
  // gun, saved) and opens the unlock panel for the last, the "Double" gun;
  // its video button equips it after the watched video.
  const int bombUnlock = LastIndex(lines, "save file=ArmoryRocket.json");
  const int gunUnlock = LineIndex(lines, "save file=ArmoryIndicator.json");
  EXPECT_GT(bombUnlock, levelUp);
  EXPECT_GT(gunUnlock, bombUnlock);
  const int video = LineIndex(lines, R"(native getRewardedAds.show("RVAccessDouble") -> true)");
  EXPECT_GT(video, gunUnlock);
  const int equipped = LineIndex(lines, R"("itemEquipped", "{\"item\":\"Double\",\"Category\":\"Guns\")");
  EXPECT_GT(equipped, video);
  EXPECT_GT(LastIndex(lines, "save file=ArmoryRVAcessCards.json"), video) << "the gun has its video access";

  // The play button loads the level scene again, keeping the bricks left.
  const int back = LastIndex(lines, "scene-load index=1 name=Level");
  EXPECT_GT(back, levelUp);
  EXPECT_GT(back, base);
  EXPECT_EQ(LastIndex(lines, "scene-load"), back);
  EXPECT_NE(r.err.find("Chainging"), std::string::npos);
}

TEST(PlayerBaseRunnerTest, TheBasesDeveloperTogglesOpenFromItsDevButtonOnceTheDebugLockIsOpen) {
  unsetenv("BOMBRUN_DEBUG_PASSWORD");
  TempFolder dir("bombrun-player-base-checks");
  SeedLevelSeven(dir);
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  const auto built =
      RunnerProcess::Run("--seconds 30 --data-dir " + dir.path() + " --input " + data + "base.input.txt");
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const auto r =
      RunnerProcess::Run("--seconds 24 --trace --data-dir " + dir.path() + " --input " + data + "basechecks.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int base = LineIndex(r.lines, "scene-load index=3 name=Base");
  ASSERT_GE(base, 0);
  EXPECT_GT(LastIndex(r.lines, "scene-load index=1 name=Level"), base) << "and back to the level";
  // Every button of the script stood shown when clicked: the DEV button
  // (only in an unlocked session), the toggles and the panel's close.
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("bombrun-dev"), std::string::npos) << "the password is never logged";
}

}  // namespace
