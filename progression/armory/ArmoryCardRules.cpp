/*
 * Decides what an armory card displays from plain numbers, without touching a store or a widget.
 * ButtonsFor settles cards first and cash second; the rest turn counts into texts, fills and list
 * positions.
 */
#include "progression/armory/ArmoryCardRules.h"

#include <algorithm>
#include <cstdio>

namespace ArmoryCardRules {

UpgradeButtons ButtonsFor(int cards, int needed, int cash, int price, bool showRvUpgrade, bool hasSkipTickets,
                          bool loadoutCard) {
  UpgradeButtons b;
  if (cards < needed) {
    b.cardsButton = true;
    return b;
  }
  b.canUpgrade = true;
  if (cash < price) {
    b.isRv = true;
    b.newRvBtn = showRvUpgrade;
    b.cashButton = !showRvUpgrade;
    b.rvObj = !showRvUpgrade;
    b.skipObj = hasSkipTickets;
    return b;
  }
  b.cashButton = true;
  b.shine = loadoutCard;
  return b;
}

std::string CardText(int cards, int needed) { return std::to_string(cards) + "/" + std::to_string(needed); }

float CardFill(int cards, int needed) {
  // Returns before the division, so a need of 0 shows a full bar.
  if (needed <= 0) return 1.f;
  return std::clamp(static_cast<float>(cards) / static_cast<float>(needed), 0.f, 1.f);
}

int ExcessCards(int cards, int needed) { return cards > needed ? cards - needed : 0; }

int PageIndex(int i, int length, bool forward, bool skipPremium) {
  // With 9 planes and skipPremium, last is 4: forward from 4 gives 0, backward from 0 gives 4.
  const int last = skipPremium ? length - 5 : length - 1;
  // Four items or fewer with skipPremium leave nothing to page through.
  if (last < 0) return 0;
  if (forward) return i >= 0 && i < last ? i + 1 : 0;
  return i >= 1 && i <= last ? i - 1 : last;
}

std::string HeaderText(int unlocked, int total) { return std::to_string(unlocked) + "/" + std::to_string(total); }

std::string LockText(int baseLevel, int levelNo, bool levelLocks) {
  if (levelLocks && levelNo != 0) return "Reach Level " + std::to_string(levelNo);
  return "Reach Base Level " + std::to_string(baseLevel);
}

std::string AbilityText(float value, bool isDecimal) {
  char buf[64];
  std::snprintf(buf, sizeof buf, isDecimal ? "%.2f" : "%g", static_cast<double>(value));
  return buf;
}

}  // namespace ArmoryCardRules
