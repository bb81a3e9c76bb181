// Boss levels played through the runner: every fifth level loads the boss
// scene; the player shoots soldiers and a barrel on the way, aims by drag,
// starts the fight at the free start gate, shoots down a thrown object and
// the boss, and the win leads on to the next level; and a plane that takes
// three thrown objects fails the level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// A player at level index `levelNo` whose five-step progress stands at its
// last step, so the boot loads the boss scene.
void SeedBossLevel(const TempFolder& dir, int levelNo) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", levelNo);
  prefs->SetInt("levelprogressNo", 4);
}

using test_support::HasLine;
using test_support::LineIndex;

// Drags the held finger by `pixels` along x: big steps, then single pixels
// so that the gun settles on its aim (it turns only on frames the finger moves).
void Drag(std::string& script, double& t, int& x, int pixels) {
  const int dir = pixels > 0 ? 1 : -1;
  auto move = [&](int dx) {
    x += dx;
    char line[64];
    std::snprintf(line, sizeof line, "%.4f move %d 960\n", t, x);
    script += line;
    t += 1.0 / 30;
  };
  for (int moved = 0; moved + 10 <= std::abs(pixels) - 30; moved += 10) move(10 * dir);
  for (int i = 0; i < 30; ++i) move(dir);
  for (int i = 0; i < 30; ++i) move(i % 2 == 0 ? -dir : dir);
}

const char* kFreeStart = R"({"5b_free_boss": "true"})";

}  // namespace

TEST(BossRunnerTest, TheFifthLevelIsABossFightWonByShootingTheBossAndTheNextLevelFollows) {
  TempFolder dir("bombrun-boss-win");
  SeedBossLevel(dir, 4);
  // Hold from the start: the two soldiers ahead fall. Drag right onto the
  // barrel, whose blast takes the two beside it and the building with the
  // soldier on its roof; one roaming soldier is left of six: three stars.
  // Drag back onto the boss, start the fight for free and keep firing. After
  // the win: next, the crate that the three stars complete, the offer.
  std::string script =
      "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n2.0 down 540 960\n";
  double t = 4.0;
  int x = 540;
  Drag(script, t, x, 200);
  t = 8.0;
  Drag(script, t, x, -200);
  script += "18.0 click /HUD/Canvas/StartGate/Buttons/NoRV\n35.0 up " + std::to_string(x) +
            " 960\n38.0 click /HUD/Canvas/WinPanel/Next\n44.0 click /HUD/Canvas/LootCrate/Crate\n"
            "49.0 click /HUD/Canvas/LootCrate/Buttons/Continue\n51.0 click /HUD/Canvas/OfferPanel/Body/NoThanks\n";
  const auto r = RunnerProcess::Run("--seconds 57 --trace --data-dir " + dir.path() + " --remote " +
                                    dir.Write("remote.json", kFreeStart) + " --input " + dir.Write("win.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;
  EXPECT_TRUE(HasLine(lines, "scene-load index=2 name=Boss"));
  const int started = LineIndex(lines, R"("optionalLevelStarted", "{\"lastMissionID\":5)");
  const int won = LineIndex(lines, R"("optionalLevelCompleted", "{\"lastMissionID\":5)");
  const int next = LineIndex(lines, "scene-load index=1 name=Level");
  ASSERT_GE(started, 0) << "the free start opens the fight";
  EXPECT_TRUE(HasLine(lines, R"(\"BossName\":\"KONG\")"));
  ASSERT_GT(won, started) << "the boss's death wins the level";
  EXPECT_FALSE(HasLine(lines, "optionalLevelFailed"));
  EXPECT_GT(LineIndex(lines, R"("mission_complete", "{\"missionID\":5)"), won);
  EXPECT_GT(next, won) << "the next level is an ordinary one";
  EXPECT_TRUE(HasLine(lines, "pref levelNoPref=5"));
  EXPECT_TRUE(HasLine(lines, "pref levelprogressNo=0"));
  // Three stars fill the first crate (three stars needed) exactly.
  std::ifstream crate(dir / "persistent/ArmoryLoot.json");
  const std::string saved((std::istreambuf_iterator<char>(crate)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(R"("StarsLevel":1,"currentStars":0)"), std::string::npos) << saved;
  EXPECT_TRUE(HasLine(lines, "lootBoxAppeared"));
}

TEST(BossRunnerTest, ThePlaneFailsABossLevelOnTheThirdThrownObject) {
  // On the first boss level thrown objects never harm the plane, so the
  // second one (level index 9, the walking boss) shows the fail.
  TempFolder dir("bombrun-boss-fail");
  SeedBossLevel(dir, 9);
  const std::string script =
      "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
      "18.0 click /HUD/Canvas/StartGate/Buttons/NoRV\n";
  const auto r = RunnerProcess::Run("--seconds 60 --trace --data-dir " + dir.path() + " --remote " +
                                    dir.Write("remote.json", kFreeStart) + " --input " + dir.Write("fail.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;
  const int started = LineIndex(lines, R"("optionalLevelStarted", "{\"lastMissionID\":10)");
  const int failed = LineIndex(lines, R"("optionalLevelFailed", "{\"lastMissionID\":10)");
  ASSERT_GE(started, 0);
  EXPECT_TRUE(HasLine(lines, R"(\"BossName\":\"LIZARD KING\")"));
  ASSERT_GT(failed, started);
  EXPECT_GT(LineIndex(lines, R"("mission_failed", "{\"missionID\":10)"), failed);
  EXPECT_FALSE(HasLine(lines, "optionalLevelCompleted"));
  EXPECT_FALSE(HasLine(lines, "scene-load index=1"));
}

// The README's boss example: a new player wins levels 1 to 4 from the menu,
// the fifth step loads the boss scene, the video button starts the fight,
// the boss falls and the next level follows.
TEST(BossRunnerTest, TheBossExampleScriptPlaysFromTheMenuThroughTheBossLevel) {
  TempFolder dir("bombrun-boss-example");
  const auto r = RunnerProcess::Run("--seconds 300 --trace --data-dir " + dir.path() + " --input " +
                                    std::string(BOMBRUN_SOURCE_DIR) + "/data/boss.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto& lines = r.lines;
  for (int mission = 1; mission <= 4; ++mission)
    EXPECT_GE(LineIndex(lines, R"("mission_complete", "{\"missionID\":)" + std::to_string(mission) + ","), 0)
        << "level " << mission << " is won";
  const int boss = LineIndex(lines, "scene-load index=2 name=Boss");
  const int video = LineIndex(lines, R"("rvClicked", "{\"location\":\"BOSSFIGHT_RV\")");
  const int started = LineIndex(lines, R"("optionalLevelStarted", "{\"lastMissionID\":5)");
  const int won = LineIndex(lines, R"("optionalLevelCompleted", "{\"lastMissionID\":5)");
  ASSERT_GE(boss, 0) << "the fifth step loads the boss scene";
  EXPECT_GT(video, boss) << "the start gate's video button";
  EXPECT_GT(started, video) << "the watched video starts the fight";
  EXPECT_TRUE(HasLine(lines, R"(\"BossName\":\"KONG\")"));
  ASSERT_GT(won, started) << "the boss falls";
  EXPECT_FALSE(HasLine(lines, "optionalLevelFailed"));
  EXPECT_GT(LineIndex(lines, R"("mission_complete", "{\"missionID\":5,)"), won);
  int nextLevel = -1;
  for (int i = won; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find("scene-load index=1 name=Level") != std::string::npos) nextLevel = i;
  EXPECT_GT(nextLevel, won) << "the next level loads after the boss";
  EXPECT_TRUE(HasLine(lines, "pref levelNoPref=5"));
}
