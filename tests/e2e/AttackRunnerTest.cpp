// Enemy attacks on the player base through the runner, with a set wall clock
// and the example script: the danger flag and pending attacks saved on a
// level, the forced landing on the base that plays them, the repair with
// bricks and for a watched video, the revenge list of the attackers, and an
// attack level entered from the base with its opponent search, whose win
// raises a shield and goes back to the base.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// Level 10 (counter 9), the base unlocked with three buildings, no shield.
void SeedAttackedBase(const TempFolder& dir) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", 9);
  prefs->SetInt("brickNoPref", 400);
  prefs->SetInt("PlayerBasePartNoPref", 3);
  prefs->SetInt("shieldNoPref", 0);
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "persistent");
  std::ofstream(std::filesystem::path(dir.path()) / "persistent" / "PlayerData.json") << R"({"baseUnlocked": true})";
}

int IndexAfter(const std::vector<std::string>& lines, int from, const std::string& text) {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

std::string ReadAttackSave(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AttackRunnerTest, AttacksOnTheBaseRepairRevengeAndAnAttackLevel) {
  TempFolder dir("bombrun-attack");
  SeedAttackedBase(dir);
  const auto r = RunnerProcess::Run("--seconds 130 --trace --clock 2026-12-27T10:00:00 --data-dir " + dir.path() +
                                    " --input " + std::string(BOMBRUN_SOURCE_DIR) + "/data/attack.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;

  // On the level the timer expires (the clock moved on): danger and pending
  // attacks are saved.
  const int level = LineIndex(lines, "scene-load index=1 name=Level");
  ASSERT_GE(level, 0);
  const int danger = IndexAfter(lines, level, "pref isBaseDangerpref=1");
  EXPECT_GT(danger, level);
  EXPECT_GT(IndexAfter(lines, danger, "pref BaseAttackLeftNoPref=2"), danger);

  // The next load forces the base, which plays the attacks.
  const int base = IndexAfter(lines, danger, "scene-load index=3 name=Base");
  ASSERT_GT(base, danger);
  EXPECT_TRUE(HasLine(lines, R"(\"forceLand\":1)"));
  EXPECT_EQ(IndexAfter(lines, base, "pref isBaseDangerpref=0"), base + 2) << "the base clears the danger flag";
  const int damaged = IndexAfter(lines, base, "pref attackedBaseNoPref=3");
  ASSERT_GT(damaged, base);
  EXPECT_EQ(lines[static_cast<std::size_t>(damaged + 1)], "pref RepairBrickNoPref=305");

  // Repaired with bricks.
  const int paid = IndexAfter(lines, damaged, R"(\"source\":\"BaseRepair\")");
  ASSERT_GT(paid, damaged);
  EXPECT_EQ(IndexAfter(lines, paid, "pref attackedBaseNoPref=0"), paid + 1);

  // The attack button of the base loads the attack level; its win raises a
  // shield and goes back to the base.
  const int attack = IndexAfter(lines, paid, "scene-load index=4 name=Attack");
  ASSERT_GT(attack, paid);
  const int shield = IndexAfter(lines, attack, "pref shieldNoPref=1");
  ASSERT_GT(shield, attack);
  EXPECT_GT(IndexAfter(lines, attack, R"(\"buttonID\":\"base\")"), attack) << "entered from the base";
  const int back = IndexAfter(lines, shield, "scene-load index=3 name=Base");
  ASSERT_GT(back, shield);

  // Attacked again while away: the shield takes one attack, the buildings
  // the last; repaired for the video "FreeRestore".
  const int shieldBroke = IndexAfter(lines, back, R"(\"source\":\"ShieldBroke\")");
  EXPECT_GT(shieldBroke, back);
  const int damagedAgain = IndexAfter(lines, back, "pref attackedBaseNoPref=3");
  ASSERT_GT(damagedAgain, shieldBroke);
  const int video = IndexAfter(lines, damagedAgain, "native getRewardedAds.show(\"FreeRestore\") -> true");
  ASSERT_GT(video, damagedAgain);
  EXPECT_GT(IndexAfter(lines, video, "pref attackedBaseNoPref=0"), video);
  EXPECT_EQ(IndexAfter(lines, damagedAgain, R"(\"source\":\"BaseRepair\")"), -1)
      << "no bricks paid for the video repair";

  // PLAY goes back to the level.
  EXPECT_GT(IndexAfter(lines, video, "scene-load index=1 name=Level"), video);

  // The revenge list holds the attackers with their loot shares.
  const std::string saved = ReadAttackSave(std::filesystem::path(dir.path()) / "persistent" / "PlayerData.json");
  EXPECT_NE(saved.find("\"loots\":[137,76,61,30]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"AttackEntername\":\"base\""), std::string::npos) << saved;
  EXPECT_NE(r.err.find("Enemy Count is : "), std::string::npos);
}

}  // namespace
