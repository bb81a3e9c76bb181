/*
 * Works out the counts, costs and loot of base attacks from plain inputs, keeping no state;
 * SearchLoot alone draws on the random generator. OfflinePeriods yields the count that
 * PendingAfterOffline takes, and LootShare reads its figure from LootShares.
 */
#include "base/attack/BaseAttackRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/math/random/Random.h"

int BaseAttackRules::OfflinePeriods(std::uint64_t elapsedMs, float msToWait) {
  if (!std::isfinite(msToWait) || msToWait <= 0) return 0;
  const float seconds = static_cast<float>(elapsedMs / 1000);
  const float period = msToWait / 1000.f;
  // A tiny wait can underflow to 0 when divided, so the quotient is tested again before it becomes
  // a divisor.
  if (!(period > 0)) return 0;
  const float n = seconds / period;
  if (!std::isfinite(n)) return n > 0 ? kMaxPending : 0;
  // Clamped as a float, because casting an out-of-range float to int is undefined. 3700 s over
  // 1800 s is 2.05, so 2 periods.
  return static_cast<int>(std::clamp(n, 0.f, static_cast<float>(kMaxPending)));
}

int BaseAttackRules::PendingAfterOffline(int pending, int periods) {
  const long long p = std::clamp(pending, 0, kMaxPending);
  const long long n = std::clamp(periods, 0, kMaxPending);
  // Pending 3 with 2 periods gives 3 + 2 - 1 = 4; pending 4 with 5 gives 8, held to 5.
  return static_cast<int>(std::clamp(p + n - (n > 0 ? 1 : 0), 0LL, static_cast<long long>(kMaxPending)));
}

int BaseAttackRules::AttacksPlayed(int pending) { return std::clamp(pending, 0, kMaxPlayed); }

int BaseAttackRules::FirstBubble(int played, int bubbles) { return std::max(0, std::min(played - 1, bubbles - 1)); }

int BaseAttackRules::RepairCost(int levelNoPref, int baseUnlockLevel, int repairLevelCount) {
  if (repairLevelCount < 1) return 0;
  // Level 12 with unlock level 10 starts at 2 x 15 + 70 = 100.
  const long long start = (static_cast<long long>(levelNoPref) - baseUnlockLevel) * 15 + 70;
  const long long m = repairLevelCount;
  // The sum of start + 15 i for i = 1..m, estimated first so that no
  // product overflows; far beyond the cap it is the cap.
  const long double estimate = static_cast<long double>(start) * m + 7.5L * m * (m + 1);
  if (estimate <= 0) return 0;
  if (estimate >= 2 * 2147483647.0L + 2) return 2147483647;
  const long long sum = start * m + 15 * m * (m + 1) / 2;
  // With start 100 and a count of 2 the sum is 200 + 45 = 245, so the cost is 122.
  return static_cast<int>(std::clamp(sum / 2, 0LL, 2147483647LL));
}

std::vector<int> BaseAttackRules::LootShares(int pool, int attacks) {
  std::vector<int> percents;
  if (attacks >= 4)
    percents = {45, 25, 20, 10};
  else if (attacks == 3)
    percents = {50, 30, 20};
  else if (attacks == 2)
    percents = {70, 30};
  else
    percents = {100};
  std::vector<int> out;
  out.reserve(percents.size());
  // Multiplied in 64 bits before dividing. Truncation can lose a little: a pool of 99 for two
  // attackers gives 69 and 29.
  for (int p : percents) out.push_back(static_cast<int>(static_cast<long long>(pool) * p / 100));
  return out;
}

int BaseAttackRules::LootShare(int pool, int attacks, int i) {
  const std::vector<int> shares = LootShares(pool, attacks);
  return i >= 0 && static_cast<std::size_t>(i) < shares.size() ? shares[static_cast<std::size_t>(i)] : 0;
}

int BaseAttackRules::AttackersForFinal(int completed, int attackedNo) {
  return static_cast<int>(std::max(1LL, static_cast<long long>(completed) - attackedNo));
}

int BaseAttackRules::RevengeRows(int attackLeftNo, int enemyCount, int bubbles) {
  const long long rows = static_cast<long long>(std::max(attackLeftNo, 0)) + std::max(enemyCount, 0);
  // A negative bubble count becomes 0, since std::clamp needs an upper bound not below the lower
  // one.
  return static_cast<int>(std::clamp(rows, 0LL, static_cast<long long>(std::max(bubbles, 0))));
}

BaseAttackRules::LootRange BaseAttackRules::SearchLootRange(int cashMin, int cashMax) {
  return LootRange{cashMin / 5, cashMax / 5};
}

int BaseAttackRules::SearchLoot(const LootRange& range) {
  if (range.min >= range.max) return range.min;
  return eng::Random::Range(range.min, range.max);
}
