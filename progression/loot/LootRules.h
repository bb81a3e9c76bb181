#pragma once
// The draw and count rules of the loot crates, as plain functions over a
// given random source, so that a crate's contents can be replayed with a
// fixed seed. LootManager and its tiles call them; the tests call them with
// the tables' cases.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/random/IRandom.h"
#include "engine/math/random/Random.h"

class LootRules {
 public:
  // Every card amount of a crate but the extra cards: with the upgrade-stats
  // experiment on, n / 3 rounded to the nearest integer (halves to even) and
  // at least 1; otherwise n.
  static int ApplyUpgradeStatsCardDivisor(int n, bool upgradeStatsOn);

  // Card count of a random crate: min(fixedCards, unlocked) for a fixed
  // crate, else the engine's integer range from 3 up to min(unlocked, 8)
  // (below 3 unlocked items the range runs reversed, as the engine draws it).
  // Never negative.
  static int RandomCardCount(eng::IRandom& g, bool isFixed, int fixedCards, int totalItemsUnlocked);
  // Columns of the card grid: 2 for exactly 4 cards, else 3.
  static int GridColumns(int count);
  // Height of the card grid's content for a random crate (1480 / 920 / 460)
  // and for a predefined one (1450 / 900 / 450).
  static float RandomContentHeight(int count);
  static float PredefinedContentHeight(int count);
  // Per-slot base of a random crate: total / count (0 for no slot), at
  // least 2.
  static int PerSlotBase(int total, int count);
  // A slot's base amount: p for a fixed crate, else from p up to but
  // excluding 11.
  static int SlotBaseAmount(eng::IRandom& g, bool isFixed, int p);
  // The slot that takes a fixed crate's remainder: from 0 up to but
  // excluding count - 1 (0 for one slot). -1 for no slot: there is nothing
  // to divide by and the remainder is dropped.
  static int FixedRemainderSlot(eng::IRandom& g, int count);
  // The remainder a fixed crate adds to one slot: maxCards modulo count;
  // 0 for no slot.
  static int FixedRemainder(int maxCards, int count);

  // The locked bonus cards' crate counter: whether this qualifying crate
  // shows them, and the counter to store. Below chest - 1 the counter grows
  // and nothing is shown; from there on the counter stays and every
  // qualifying crate shows them.
  struct LockedCounter {
    bool show = false;
    int next = 0;
  };
  static LockedCounter LockedCardsDue(int openIndex, int chest);
  // The budget of the locked bonus cards split over n items (undivided
  // amounts): item i gets a draw from 1 to d = max(i + B - n + 1, 1), the
  // last item gets d; with B >= n the amounts add up to B.
  static std::vector<int> LockedAmounts(eng::IRandom& g, int budget, int n);
  // Extra cards of a crate from the base: f = base - 1 + step * baseLevel;
  // f * baseSum rounded (halves to even), at most 99999, at least 1.
  static int ExtraCardsAmount(float multBase, float multStep, int baseLevel, int baseSum);
  // The slot whose item takes the extra cards: from 0 up to but excluding
  // the last slot (0 for one slot).
  static int ExtraCardsSlot(eng::IRandom& g, int count);

  // Decrements the crates left in a row and answers whether at least one
  // remained after this one (there were 2 or more).
  static bool CheckLootBoxCount(int& totalLootBoxes);

  // A tile's seconds between two count steps: 1.5 / added (the count-up
  // lasts 1.5 s); 0 when nothing is added.
  static float TileInterval(float addCount);
  // A tile's bar fill: current / needed in 0..1; with no need the bar is
  // full once it holds a card, else empty.
  static float TileFill(float current, float needed);
  // One frame of a tile's count-up, while `running`: the frame time adds to
  // `timer`, and once it reaches `interval` one more card shows (`shown`
  // grows by 1, the timer restarts at 0). The count-up stops when `shown`
  // reaches `target`. Returns whether this frame showed one more card.
  static bool StepCountUp(bool& running, float& timer, float interval, int& shown, float target, float dt);

  // `count` distinct elements of `list`, each drawn uniformly from what is
  // left. More than the list holds is logged and gives the whole list in
  // drawn order.
  template <class T>
  static std::vector<T> GetRandomElementsUnique(eng::IRandom& g, const std::vector<T>& list, int count) {
    std::vector<T> pool = list;
    const int size = static_cast<int>(pool.size());
    if (count > size) {
      eng::Debug::LogWarning("请求数量(" + std::to_string(count) + ")大于列表长度(" + std::to_string(size) + ")");
      count = size;
    }
    std::vector<T> out;
    for (int k = 0; k < count; ++k) {
      const int at = eng::Random::Range(g, 0, static_cast<int>(pool.size()));
      out.push_back(pool[static_cast<std::size_t>(at)]);
      pool.erase(pool.begin() + at);
    }
    return out;
  }
};
