#pragma once
// The rules an armory card and the armory screen show: which upgrade buttons
// a card shows, its card text and bar, and where paging goes. Plain values in,
// plain values out, so the cards, the item page and the tests share them.

#include <string>

namespace ArmoryCardRules {

// What a card's upgrade area shows.
struct UpgradeButtons {
  bool cardsButton = false;  // cards short: the progress button
  bool cashButton = false;   // the cash button (also the video button when "show_RVUpgrade" is off)
  bool rvObj = false;        // the video icon on the cash button
  bool newRvBtn = false;     // the video-only button
  bool skipObj = false;      // skip-ticket icons (both kinds)
  bool canUpgrade = false;   // the cards for the next level are complete
  bool isRv = false;         // the upgrade goes through a video: the cash is short
  bool shine = false;        // the shine loop runs (loadout cards only)

  bool operator==(const UpgradeButtons&) const = default;
};

// Cards short: the progress button. Cards complete: cash at least the price
// pays in cash; less cash takes the video path, shown as the video-only
// button with "show_RVUpgrade" on or as the cash button with its video icon
// with it off; skip-ticket icons when tickets are held.
UpgradeButtons ButtonsFor(int cards, int needed, int cash, int price, bool showRvUpgrade, bool hasSkipTickets,
                          bool loadoutCard);

// "held/needed".
std::string CardText(int cards, int needed);
// The bar's fill: cards / needed, 1 when nothing is needed, never above 1.
float CardFill(int cards, int needed);
// Cards beyond the needed ones, else 0.
int ExcessCards(int cards, int needed);

// The item shown after paging from index i in a list of `length` items:
// forward i + 1 past the end wraps to 0, backward below 0 wraps to the last.
// `skipPremium` leaves the last four (premium) planes out. Any i outside
// the pageable range starts again at 0 (forward) or the last (backward).
int PageIndex(int i, int length, bool forward, bool skipPremium);

// A header: unlocked "/" total.
std::string HeaderText(int unlocked, int total);

// The lock text of a locked item: "Reach Level N" with level locks on and a
// level number, else "Reach Base Level B".
std::string LockText(int baseLevel, int levelNo, bool levelLocks);

// How a value shows on an ability row: two decimals, or the shortest
// general text of the float (120, 1.5).
std::string AbilityText(float value, bool isDecimal);

}  // namespace ArmoryCardRules
