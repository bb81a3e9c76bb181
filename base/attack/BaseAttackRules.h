#pragma once
// The arithmetic of enemy attacks on the player base: how many periods passed
// while the game was closed, how many attacks stay pending and how many a
// visit plays, which speech bubble the first attacker takes, what a repair
// costs, how the loot of an attack is shared out among its attackers, how
// many attackers the final attack sends, and the loot range of the opponent
// search. Plain inputs and outputs, so the timers, the base and the tests
// call the same rules.

#include <cstdint>
#include <vector>

struct BaseAttackRules {
  BaseAttackRules() = delete;

  // Attacks that may wait for the player, and attacks one visit plays.
  static constexpr int kMaxPending = 5;
  static constexpr int kMaxPlayed = 4;

  // Whole periods of `msToWait` in `elapsedMs` (seconds over seconds in
  // single precision, truncated). A period that is not above zero or not
  // finite counts no periods; the count is held to 0..kMaxPending before it
  // becomes an integer.
  static int OfflinePeriods(std::uint64_t elapsedMs, float msToWait);
  // The pending attacks after `periods` passed offline: one period is the
  // one the running timer fires itself, so n periods add n - 1. Held to
  // 0..kMaxPending (a stale count included).
  static int PendingAfterOffline(int pending, int periods);
  // Attacks a visit plays out of `pending`: at most kMaxPlayed, none for 0
  // or less.
  static int AttacksPlayed(int pending);
  // The bubble of the first attacker of `played` attacks, counting down
  // from there: min(played - 1, bubbles - 1), never below 0.
  static int FirstBubble(int played, int bubbles);

  // Bricks a repair costs at level index `levelNoPref`: with start =
  // (levelNoPref - baseUnlockLevel) x 15 + 70, half (truncated) the sum of
  // start + 15 i for i = 1..repairLevelCount; 0 when the count is below 1.
  // Held to 0..2147483647.
  static int RepairCost(int levelNoPref, int baseUnlockLevel, int repairLevelCount);

  // The loot `pool` shared by the attackers of a sequence of `attacks`:
  // 4 or more 45/25/20/10 %, 3 50/30/20 %, 2 70/30 %, otherwise the whole
  // pool (each share truncated).
  static std::vector<int> LootShares(int pool, int attacks);
  // Share `i` of LootShares, 0 past the last one.
  static int LootShare(int pool, int attacks, int i);

  // Attackers the final attack of a sequence sends at a base of `completed`
  // buildings after `attackedNo` buildings were hit by the earlier attacks:
  // max(1, completed - attackedNo).
  static int AttackersForFinal(int completed, int attackedNo);
  // Revenge rows shown: the opponents of this sequence and those stored,
  // at most one per bubble.
  static int RevengeRows(int attackLeftNo, int enemyCount, int bubbles);

  // The loot figures of the opponent search: a fifth of the level's cash
  // range (integer division).
  struct LootRange {
    int min = 0;
    int max = 0;
  };
  static LootRange SearchLootRange(int cashMin, int cashMax);
  // A random figure of the search: uniform in min..max - 1 (the game's
  // random generator), or min when the range is empty (min not below max).
  static int SearchLoot(const LootRange& range);
};
