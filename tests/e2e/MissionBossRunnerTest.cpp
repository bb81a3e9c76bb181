// The jackpot boss that the mission analytics name, through the runner: the
// end zone's boss by the saved boss counter and its health step by the saved
// multiplier counter, in the start, complete and failed events alike, from
// the first run of a scene on (the end zone itself is set up only when the
// course is laid out).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::HasLine;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

struct BossCase {
  const char* name;
  std::optional<int> bossNo;  // "jackpotBossNopref"; none: never written
  int healthMulti;            // "jackpotbossHealthMultiPref"
  const char* bossName;       // as the events send it
};

// The end zone names Gorilla, Dragon and Robot.
const BossCase kBossCounterCases[] = {
    {"FreshInstall", std::nullopt, 0, "Gorilla"},
    {"SecondBoss", 1, 2, "Dragon"},
    {"LastBoss", 2, 5, "Robot"},
    {"PastTheListFallsBackToTheFirst", 3, 1, "Gorilla"},
};

std::string MissionBossPart(int missionId, const BossCase& c) {
  return R"({\"missionID\":)" + std::to_string(missionId) +
         R"(,\"missionType\":\"levels\",\"missionStartedType\":\"new\",\"bossID\":)" +
         std::to_string(c.healthMulti + 1) + R"(,\"bossName\":\")" + c.bossName + R"(\")";
}

RunnerProcess::Result PlayWithCounters(const TempFolder& dir, const BossCase& c, const std::string& script,
                                       int seconds) {
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    if (c.bossNo) prefs->SetInt("jackpotBossNopref", *c.bossNo);
    if (c.healthMulti != 0) prefs->SetInt("jackpotbossHealthMultiPref", c.healthMulti);
  }
  return RunnerProcess::Run("--seconds " + std::to_string(seconds) + " --trace --data-dir " + dir.path() + " --input " +
                            dir.Write("input.txt", script));
}

class MissionBossName : public ::testing::TestWithParam<BossCase> {};

TEST_P(MissionBossName, TheStartAndTheWinNameTheEndZonesBoss) {
  const BossCase& c = GetParam();
  TempFolder dir("bombrun-mission-boss-win");
  // The first level, all on the left gates: won; then on to the next level.
  const auto r = PlayWithCounters(dir, c,
                                  "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
                                  "3.0 down 540 960\n3.1 move 440 960\n3.2 move 340 960\n3.5 up 340 960\n"
                                  "48.0 click /HUD/Canvas/WinPanel/Next\n",
                                  56);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.lines, R"("mission_started", ")" + MissionBossPart(1, c))) << r.out;
  EXPECT_TRUE(HasLine(r.lines, R"("mission_complete", ")" + MissionBossPart(1, c)));
  // The next level's scene starts with the same counters (no boss died).
  EXPECT_TRUE(HasLine(r.lines, "scene-load index=1 name=Level"));
}

TEST_P(MissionBossName, TheFailNamesTheEndZonesBoss) {
  const BossCase& c = GetParam();
  TempFolder dir("bombrun-mission-boss-fail");
  // Right into the drone of the third row: the plane is destroyed.
  const auto r =
      PlayWithCounters(dir, c,
                       "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
                       "11.2 down 540 960\n11.3 move 590 960\n11.4 move 640 960\n11.5 move 690 960\n11.6 move 740 960\n"
                       "11.7 up 740 960\n",
                       20);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.lines, R"("mission_started", ")" + MissionBossPart(1, c)));
  EXPECT_TRUE(HasLine(r.lines, R"("mission_failed", ")" + MissionBossPart(1, c))) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Counters, MissionBossName, ::testing::ValuesIn(kBossCounterCases),
                         [](const ::testing::TestParamInfo<BossCase>& info) { return info.param.name; });

}  // namespace
