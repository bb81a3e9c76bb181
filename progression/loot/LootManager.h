#pragma once
// The loot crate manager. This form holds what the foundation reaches: the
// callback run when a crate opened from the shop is closed; the crates
// themselves are added with the loot crates.

#include <functional>

#include "engine/core/Behaviour.h"

class LootManager : public eng::Behaviour {
 public:
  // Run when a crate opened from the shop is closed with its continue button;
  // kept after it runs.
  std::function<void()> OnClose;
  bool isShopOpen = false;
  bool canOpenLoot = false;
  bool OnlyOne = false;
};
