#pragma once
// The rules of what the end zone keeps between runs, on plain values: where a
// won run leaves the row (the index of the target to resume at and its
// health), how the next run resumes it, how many targets a run passed, and
// the farthest target destroyed. endPart reads and writes the preferences and
// calls these.
//
// The row holds 13 buildings (indices 0 to 12) and the boss (13); a row
// passed with the boss dead counts 14.

#include <cstdint>
#include <optional>
#include <vector>

class EndPhaseProgress {
 public:
  EndPhaseProgress() = delete;

  static constexpr int kBossStage = 13;     // the boss's index: 13 buildings destroyed
  static constexpr int kLastBuilding = 12;  // the last building's index
  static constexpr int kRowPassed = 14;     // the targets passed once the boss is dead

  // Where the next run resumes: the target's index and its health (0: no
  // resume).
  struct Resume {
    int lastLevelIndex = 0;
    int lastBuildingHealth = 0;
    bool operator==(const Resume&) const = default;
  };

  // Whether a run may save the row: never on a boss level (every fifth level,
  // `levelNo` counting from 0) and only with a target under fire.
  static bool CanSaveRow(int levelNo, bool hasTarget);
  // The targets a run has passed: from `startIndex` (where it resumed) to
  // `lastLevelIndex`, or to the end of the row when the boss under fire is
  // dead (saturating).
  static int TargetsPassed(int lastLevelIndex, bool currentDead, int startIndex);
  // Whether a won run moves the resume on to the next target: a building
  // (not the first, not the boss) under fire is dead.
  static bool MovesToNextTarget(int lastLevelIndex, int shownHealth);
  // What a won run saves, from the index and health it stopped at (the
  // current target's shown health), the current target's start health, the
  // next target's real health (none past the row) and the persistent boss
  // health switch.
  static Resume AfterWin(int lastLevelIndex, int shownHealth, int startHealth, std::optional<int> nextHealth,
                         bool persistentBossHp);

  // How far back the end zone moves for a resume at `lastLevelIndex`: the
  // sum of the first that many spacings (those there are).
  static std::int64_t ResumeOffset(const std::vector<int>& intervals, int lastLevelIndex);
  // The health the front target resumes with: the saved health, cut to the
  // target's start health, and the start health itself for the boss without
  // persistent boss health.
  static int ResumeHealth(int savedHealth, float frontStartHealth, int lastLevelIndex, bool persistentBossHp);

  // Whether destroying target `no` is farther than the best so far (-1 none).
  static bool IsFarther(int no, int best) { return no > best; }
};
