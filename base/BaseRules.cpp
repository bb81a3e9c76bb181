/*
 * Stateless arithmetic for the base: callers keep the returned values and pass them in next time.
 * Costs and throws are summed in long long and clamped, so large inputs cannot overflow an int.
 */
#include "base/BaseRules.h"

#include <algorithm>
#include <cstddef>

BaseRules::Cost BaseRules::BuildingCost(const std::vector<int>& pattern, int level, int stepValue) {
  Cost out;
  out.stepValue = stepValue;
  if (pattern.empty()) return out;
  const int last = static_cast<int>(pattern.size()) - 1;
  const int n = pattern[static_cast<std::size_t>(std::clamp(level, 0, last))];
  out.steps = n;
  if (n < 1) return out;
  long long sum = 0;
  // With S = 100 and n = 3 the terms are 115, 130 and 145, a cost of 390; 145 then becomes the
  // step value for the next building.
  for (int i = 1; i <= n; ++i) sum += stepValue + 15LL * i;
  out.cost = static_cast<int>(std::clamp<long long>(sum, 0, 2147483647LL));
  out.stepValue = static_cast<int>(std::clamp<long long>(stepValue + 15LL * n, 0, 2147483647LL));
  return out;
}

int BaseRules::StepUp(int value) { return value == 1 ? 2 : value + 2; }

int BaseRules::NextBoost(int boost) { return boost == 0 ? 1 : boost + 2; }

// With 10 held, 4 per throw and 8 of 10 filled, 6 bricks are left, health stops at 10, 2 are
// refunded and the building is filled.
BaseRules::Throw BaseRules::ThrowInto(int bricksHeld, int perThrow, int health, int cost) {
  Throw out;
  out.bricksLeft = static_cast<int>(std::max(0LL, static_cast<long long>(bricksHeld) - perThrow));
  const long long v = static_cast<long long>(health) + perThrow;
  if (v > cost) {
    out.refund = static_cast<int>(std::min(v - cost, 2147483647LL));
    out.health = cost;
  } else {
    out.health = static_cast<int>(v);
  }
  out.filled = out.health >= cost;
  return out;
}

int BaseRules::NextEnvironment(int index, int count) {
  if (count <= 0) return 0;
  return index < 0 || index >= count - 1 ? 0 : index + 1;
}

// Of 4 segments, index 2 restores 2, while 3 or a stale 9 restores all 4.
int BaseRules::RestoredSegments(int currentSegment, int segmentCount) {
  if (segmentCount <= 0) return 0;
  const int s = std::clamp(currentSegment, 0, segmentCount - 1);
  return s == segmentCount - 1 ? s + 1 : s;
}

// The inner max keeps the bounds in order, since std::clamp is undefined when the upper one is
// lower.
int BaseRules::ClampCount(int value, int count) { return std::clamp(value, 0, std::max(count, 0)); }
