#include "combat/endphase/EndPhaseProgress.h"

#include <algorithm>

#include "engine/math/scalar/RtMath.h"

bool EndPhaseProgress::CanSaveRow(int levelNo, bool hasTarget) {
  return hasTarget && (static_cast<std::int64_t>(levelNo) + 1) % 5 != 0;
}

int EndPhaseProgress::TargetsPassed(int lastLevelIndex, bool currentDead, int startIndex) {
  const int reached = lastLevelIndex >= kBossStage && currentDead ? kRowPassed : lastLevelIndex;
  return eng::RtMath::SaturatingSub(reached, startIndex);
}

bool EndPhaseProgress::MovesToNextTarget(int lastLevelIndex, int shownHealth) {
  return lastLevelIndex >= 1 && lastLevelIndex < kBossStage && shownHealth <= 0;
}

EndPhaseProgress::Resume EndPhaseProgress::AfterWin(int lastLevelIndex, int shownHealth, int startHealth,
                                                    std::optional<int> nextHealth, bool persistentBossHp) {
  Resume at{lastLevelIndex, shownHealth};
  if (lastLevelIndex >= kBossStage) {
    // The boss was under fire: a dead boss starts the next run from the
    // first building; a living one keeps its health only with persistent
    // boss health.
    if (shownHealth <= 0)
      at = Resume{};
    else if (!persistentBossHp)
      at.lastBuildingHealth = startHealth;
  } else if (MovesToNextTarget(lastLevelIndex, shownHealth)) {
    at.lastLevelIndex = eng::RtMath::SaturatingAdd(lastLevelIndex, 1);
    if (nextHealth) at.lastBuildingHealth = *nextHealth;
    // The boss comes next: the resume restores it to its own start health.
    if (at.lastLevelIndex == kBossStage && !persistentBossHp) at.lastBuildingHealth = startHealth;
  }
  return at;
}

std::int64_t EndPhaseProgress::ResumeOffset(const std::vector<int>& intervals, int lastLevelIndex) {
  std::int64_t back = 0;
  const int count = std::min(lastLevelIndex, static_cast<int>(intervals.size()));
  for (int i = 0; i < count; ++i) back += intervals[static_cast<std::size_t>(i)];
  return back;
}

int EndPhaseProgress::ResumeHealth(int savedHealth, float frontStartHealth, int lastLevelIndex, bool persistentBossHp) {
  if (frontStartHealth < static_cast<float>(savedHealth) || (lastLevelIndex > kLastBuilding && !persistentBossHp))
    return eng::RtMath::SaturatingToInt(frontStartHealth);
  return savedHealth;
}
