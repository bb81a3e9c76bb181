#pragma once
// The armory's way to the not-enough-cards popup, which belongs to the game's
// screens above it: the game sets `open` once at start (gameui/
// NeedCardsOpener.cpp). Unset, no popup opens and a tap on a cards button
// only logs.

#include <functional>

class ArmoryItem;

struct NeedCardsOpener {
  NeedCardsOpener() = delete;

  // Opens the popup about `item`, whose "start new level" choice closes the
  // armory. With `singleItemCrate` the crate manager's one-card target
  // becomes `item` first (the item card's button; the item page has already
  // set it when it opened).
  static inline std::function<void(ArmoryItem* item, bool singleItemCrate)> open;

  static void Open(ArmoryItem* item, bool singleItemCrate) {
    if (open) open(item, singleItemCrate);
  }
};
