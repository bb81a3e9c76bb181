// The rules of what the end zone keeps between runs, on plain values: what a
// won run saves, how far it counts the row passed, how the next run resumes
// it, when the row may be saved and the farthest target destroyed.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "combat/endphase/EndPhaseProgress.h"

namespace {
using Resume = EndPhaseProgress::Resume;
// Entry i is the distance from target i to target i + 1. Thirteen entries serve fourteen targets,
// twelve after the first building and the boss as number 13, and the last distance is 0.
const std::vector<int> kShippedIntervals{50, 50, 31, 31, 31, 31, 31, 36, 36, 43, 50, 30, 0};
}  // namespace

// Calls AfterWin with the index of the target the run stopped at, its displayed and its start
// health, the health of the target after it if there is one, and the switch that keeps the boss's
// health.
TEST(EndPhaseProgressRulesTest, AWonRunSavesTheTargetItStoppedAtAndItsHealth) {
  struct Case {
    const char* what;
    int index, shown, start;
    std::optional<int> next;
    bool bossHp;
    Resume want;
  };
  // A displayed health of 0 or less means dead. A dead target 1 to 12 passes the resume on to the
  // next one, while a dead target 0 or a dead boss resets it to {0, 0}. With target 12 dead and
  // the boss's health not kept, the value saved is target 12's own start of 1000. ResumeHealth
  // then ignores it and gives the boss its full start health.
  const std::vector<Case> cases{
      {"target 7 dead, 8 untouched at 900", 7, 0, 1000, 900, false, {8, 900}},
      {"target 7 alive at 40", 7, 40, 1000, 900, false, {7, 40}},
      {"target 7 at exactly 1 health", 7, 1, 1000, 900, false, {7, 1}},
      {"target 7 shown below 0", 7, -30, 1000, 900, false, {8, 900}},
      {"target 1 dead", 1, 0, 1000, 800, false, {2, 800}},
      {"target 0 dead starts afresh", 0, 0, 1000, 900, false, {0, 0}},
      {"target 0 alive", 0, 250, 1000, 900, false, {0, 250}},
      {"last building dead, boss next", 12, 0, 1000, 2000, false, {13, 1000}},
      {"last building dead, boss next, its health kept", 12, 0, 1000, 2000, true, {13, 2000}},
      {"target 11 dead, the last building next", 11, 0, 1000, 700, false, {12, 700}},
      {"a dead target with none after it", 5, 0, 1000, std::nullopt, false, {6, 0}},
      {"boss alive at 300, its health kept", 13, 300, 2000, std::nullopt, true, {13, 300}},
      {"boss alive at 300, back to its start", 13, 300, 2000, std::nullopt, false, {13, 2000}},
      {"boss at exactly 1 health", 13, 1, 2000, std::nullopt, true, {13, 1}},
      {"boss killed", 13, 0, 2000, std::nullopt, false, {0, 0}},
      {"boss killed, persistent boss health", 13, 0, 2000, std::nullopt, true, {0, 0}},
      {"boss overkilled", 13, -500, 2000, std::nullopt, true, {0, 0}},
  };
  for (const Case& c : cases) {
    const Resume got = EndPhaseProgress::AfterWin(c.index, c.shown, c.start, c.next, c.bossHp);
    EXPECT_EQ(got.lastLevelIndex, c.want.lastLevelIndex) << c.what;
    EXPECT_EQ(got.lastBuildingHealth, c.want.lastBuildingHealth) << c.what;
  }
}

// Number 0 is left out because its death starts the row afresh, and 13 because no target follows
// the boss. One point of health is still alive.
TEST(EndPhaseProgressRulesTest, OnlyADeadBuildingAfterTheFirstMovesTheResumeOn) {
  struct Case {
    int index, shown;
    bool moves;
  };
  for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{12, 0, true}, Case{13, 0, false}, Case{7, 1, false},
                 Case{7, -1, true}, Case{14, 0, false}})
    EXPECT_EQ(EndPhaseProgress::MovesToNextTarget(c.index, c.shown), c.moves) << c.index << " at " << c.shown;
}

// The count is the index less the start index, since the index already equals the number of
// targets before it. Only a dead boss adds one: 13 + 1 - 5 = 9.
TEST(EndPhaseProgressRulesTest, ARunCountsTheTargetsItPassedAndTheWholeRowOnceTheBossIsDead) {
  struct Case {
    int index;
    bool dead;
    int start, passed;
  };
  // Target 7 gives 7 dead or alive, as its own death is not counted. In the last row the true
  // difference does not fit an int, so the result must stop at INT_MAX.
  const std::vector<Case> cases{
      {7, false, 0, 7},
      {7, true, 0, 7},
      {7, false, 5, 2},
      {12, true, 0, 12},
      {13, false, 0, 13},
      {13, true, 0, 14},
      {13, true, 5, 9},  // 14 less the start index
      {0, true, 0, 0},
      {5, false, 5, 0},
      {3, false, 5, -2},                   // a loaded index past this run's
      {INT_MAX, false, INT_MIN, INT_MAX},  // corrupt preferences saturate
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndPhaseProgress::TargetsPassed(c.index, c.dead, c.start), c.passed)
        << "index " << c.index << (c.dead ? " dead" : " alive") << ", from " << c.start;
}

// Adds up the spacings before the resumed target: for index 5 that is 50 + 50 + 31 + 31 + 31 =
// 193.
TEST(EndPhaseProgressRulesTest, TheZoneMovesBackByTheSpacingsOfTheTargetsSkipped) {
  struct Case {
    int index;
    long long back;
  };
  // Indexes 12 and 13 agree because the last spacing is 0. An index past the list takes the whole
  // sum of 450, and a negative one takes nothing, so a bad stored value cannot read outside the
  // list.
  for (Case c : {Case{0, 0}, Case{1, 50}, Case{5, 193}, Case{12, 450}, Case{13, 450}, Case{20, 450}, Case{-3, 0}})
    EXPECT_EQ(EndPhaseProgress::ResumeOffset(kShippedIntervals, c.index), c.back) << "resume at " << c.index;
  EXPECT_EQ(EndPhaseProgress::ResumeOffset({}, 5), 0) << "no spacings";
  // The sum has to be kept in a wider type than its int entries, or two of the largest would
  // already overflow.
  EXPECT_EQ(EndPhaseProgress::ResumeOffset({INT_MAX, INT_MAX}, 2), 2LL * INT_MAX) << "no int overflow";
}

// The result is the smaller of the saved and the start health. The exception is the boss at index
// 13, which returns to its start health unless the switch keeps it.
TEST(EndPhaseProgressRulesTest, TheFrontTargetResumesWithTheSavedHealthCutToItsStart) {
  struct Case {
    const char* what;
    int saved;
    float start;
    int index;
    bool bossHp;
    int want;
  };
  // The start health is a float and the result an int, so 99.9 becomes 99 and is not rounded up to
  // 100.
  const std::vector<Case> cases{
      {"saved below the start", 120, 1000, 5, false, 120},
      {"start below the saved", 120, 100, 5, false, 100},
      {"saved equal to the start", 120, 120, 5, false, 120},
      {"the last building keeps its saved health", 300, 1000, 12, false, 300},
      {"the boss goes back to its start", 300, 2000, 13, false, 2000},
      {"the boss keeps its health with persistent boss health", 300, 2000, 13, true, 300},
      {"the boss is cut to its start all the same", 3000, 2000, 13, true, 2000},
      {"a fractional start health is truncated", 500, 99.9f, 5, false, 99},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndPhaseProgress::ResumeHealth(c.saved, c.start, c.index, c.bossHp), c.want) << c.what;
}

// Level numbers count from 0, so every fifth level has the number 4, 9 or 14 and is refused. The
// two cases near INT_MAX check that the largest numbers, where adding one could overflow, are
// judged correctly.
TEST(EndPhaseProgressRulesTest, TheRowIsNeverSavedOnABossLevelOrWithoutATarget) {
  struct Case {
    int levelNo;
    bool target, saves;
  };
  for (Case c :
       {Case{0, true, true}, Case{3, true, true}, Case{4, true, false}, Case{5, true, true}, Case{9, true, false},
        Case{14, true, false}, Case{3, false, false}, Case{INT_MAX, true, true}, Case{INT_MAX - 1, true, true}})
    EXPECT_EQ(EndPhaseProgress::CanSaveRow(c.levelNo, c.target), c.saves)
        << "level " << c.levelNo << (c.target ? "" : " without a target");
}

// The comparison is strict, so destroying the same target again changes nothing. A best of -1
// stands for none yet, which lets target 0 count as the first.
TEST(EndPhaseProgressRulesTest, OnlyAFartherTargetIsTheNewFarthestDestruction) {
  struct Case {
    int no, best;
    bool farther;
  };
  for (Case c : {Case{6, 4, true}, Case{3, 6, false}, Case{6, 6, false}, Case{0, -1, true}, Case{-1, -1, false},
                 Case{13, 12, true}})
    EXPECT_EQ(EndPhaseProgress::IsFarther(c.no, c.best), c.farther) << c.no << " after " << c.best;
}
