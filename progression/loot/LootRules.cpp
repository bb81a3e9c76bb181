/*
 * Turns a few inputs into the numbers of a crate: card counts, shares, layout sizes, bonus amounts
 * and the tile's count-up. The functions keep no state of their own: random numbers come from the
 * generator passed in, and counters and timers belong to the caller, who passes them by reference
 * or stores the returned value. Draws advance the generator, so their order affects later results.
 */
#include "progression/loot/LootRules.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar/RtMath.h"

int LootRules::ApplyUpgradeStatsCardDivisor(int n, bool upgradeStatsOn) {
  if (!upgradeStatsOn) return n;
  const double third = eng::RtMath::Round(static_cast<double>(n) / 3.0);
  return std::max(1, static_cast<int>(third));
}

int LootRules::RandomCardCount(eng::IRandom& g, bool isFixed, int fixedCards, int totalItemsUnlocked) {
  if (isFixed) return std::max(0, std::min(fixedCards, totalItemsUnlocked));
  // With 10 items unlocked this gives 3 to 7 cards, as the upper end is excluded.
  return std::max(0, eng::Random::Range(g, 3, std::min(totalItemsUnlocked, 8)));
}

int LootRules::GridColumns(int count) { return count == 4 ? 2 : 3; }

float LootRules::RandomContentHeight(int count) { return count > 6 ? 1480.f : count > 3 ? 920.f : 460.f; }

float LootRules::PredefinedContentHeight(int count) { return count > 6 ? 1450.f : count > 3 ? 900.f : 450.f; }

int LootRules::PerSlotBase(int total, int count) {
  const int p = count > 0 ? total / count : 0;
  return std::max(p, 2);
}

int LootRules::SlotBaseAmount(eng::IRandom& g, bool isFixed, int p) {
  return isFixed ? p : eng::Random::Range(g, p, 11);
}

int LootRules::FixedRemainderSlot(eng::IRandom& g, int count) {
  if (count <= 0) return -1;
  return eng::Random::Range(g, 0, count - 1);
}

int LootRules::FixedRemainder(int maxCards, int count) { return count > 0 ? maxCards % count : 0; }

LootRules::LockedCounter LootRules::LockedCardsDue(int openIndex, int chest) {
  if (openIndex < chest - 1) return {false, openIndex + 1};
  return {true, openIndex};
}

std::vector<int> LootRules::LockedAmounts(eng::IRandom& g, int budget, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    // Leaves one card for each later slot. A budget of 10 for 3 slots allows 1 to 8 first; after 5
    // and 3 the last takes 2.
    const int d = std::max(i + budget - n + 1, 1);
    const int e = i == n - 1 ? d : eng::Random::Range(g, 1, d + 1);
    out.push_back(e);
    budget -= e;
  }
  return out;
}

int LootRules::ExtraCardsAmount(float multBase, float multStep, int baseLevel, int baseSum) {
  // A base of 1.5, a step of 0.1, level 2 and a sum of 20 give 0.7 * 20 = 14.
  const double f = static_cast<double>(multBase) - 1.0 + static_cast<double>(multStep) * baseLevel;
  double amount = eng::RtMath::Round(f * baseSum);
  // NaN would pass through the clamp, and casting it to int is undefined, so it is replaced first.
  if (!std::isfinite(amount)) amount = 1;
  return static_cast<int>(std::clamp(amount, 1.0, 99999.0));
}

int LootRules::ExtraCardsSlot(eng::IRandom& g, int count) {
  if (count <= 1) return 0;
  return eng::Random::Range(g, 0, count - 1);
}

bool LootRules::CheckLootBoxCount(int& totalLootBoxes) {
  // Tested before the decrement: with 2 left it returns true and leaves 1.
  const bool more = totalLootBoxes >= 2;
  --totalLootBoxes;
  return more;
}

float LootRules::TileInterval(float addCount) { return addCount > 0 ? 1.5f / addCount : 0.f; }

float LootRules::TileFill(float current, float needed) {
  if (!(needed > 0)) return current > 0 ? 1.f : 0.f;
  return std::clamp(current / needed, 0.f, 1.f);
}

bool LootRules::StepCountUp(bool& running, float& timer, float interval, int& shown, float target, float dt) {
  if (!running) return false;
  bool added = false;
  if (target > static_cast<float>(shown)) {
    // At most one card is added per call; time beyond the interval is dropped, not carried over.
    timer += dt;
    if (timer < interval) return false;
    timer = 0;
    ++shown;
    added = true;
  }
  if (static_cast<float>(shown) >= target) running = false;
  return added;
}
