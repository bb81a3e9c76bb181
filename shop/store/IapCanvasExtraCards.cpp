// The store canvas's extra-card tiles: the item pools drawn from the
// armory's unlocked items (and the premium planes owned), the deal of each
// slot, the stored deal shown on the tiles and their price colours.

#include <string>

#include "engine/core/Debug.h"
#include "engine/math/random/Random.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/ShopExtraCards.h"

namespace {
// An index past the end of the list counts as locked, so a saved list shorter than the armory's
// item list is never read out of range: with 3 entries, item 5 is locked.
bool Unlocked(const std::vector<bool>& list, std::size_t i) { return i < list.size() && list[i]; }

// Item i is matched with flag i, so both lists must keep the same order. Items with isRvLocked set
// stay out even when their flag says unlocked. The pool is appended to, not cleared.
void AddUnlocked(std::vector<eng::Ref<ArmoryItem>>& pool, const std::vector<eng::Ref<ArmoryItem>>& items,
                 const std::vector<bool>& unlocked) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    ArmoryItem* item = items[i].get();
    if (item && Unlocked(unlocked, i) && !item->isRvLocked) pool.emplace_back(item);
  }
}

// Relies on Range leaving out its upper bound: a pool of 3 must give index 0, 1 or 2. An empty
// pool gives null, which SetExtraCards takes as nothing to deal.
ArmoryItem* Draw(const std::vector<eng::Ref<ArmoryItem>>& pool) {
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))].get();
}
}  // namespace

int IapCanvas::SlotCategory(int slot) { return slot == 1 ? 1 : slot == 2 ? 2 : 0; }

// Rebuilds the pools from scratch. The clearing comes before the early return, so without an
// armory or its saves the pools end up empty rather than stale.
void IapCanvas::AddCardsList() {
  rocketItems.clear();
  planeItems.clear();
  gunItems.clear();
  const ArmoryUI* armory = armoryUI.get();
  const ArmoryDataSaver* saves = armory ? armory->armorySave.get() : nullptr;
  if (!armory || !saves) return;
  AddUnlocked(rocketItems, armory->rocketItems, saves->rocket.totalUnlockedList);
  AddUnlocked(planeItems, armory->planeItems, saves->plane.totalUnlockedList);
  // Planes listed by the store join without the unlock or isRvLocked test. There is no check for
  // duplicates, so a plane that also passed the step above holds two places in the pool.
  if (const IapDataSaver* store = iapDataSaver.get())
    for (int index : store->GetIapPlaneList())
      if (index >= 0 && index < static_cast<int>(armory->planeItems.size()))
        if (ArmoryItem* plane = armory->planeItems[static_cast<std::size_t>(index)].get())
          planeItems.emplace_back(plane);
  AddUnlocked(gunItems, armory->gunItems, saves->gun.totalUnlockedList);
}

// The pools are rebuilt for each slot, so a deal sees the current unlocks. The first bomb draw is
// used from slot 3 on; slot 0 draws its own.
void IapCanvas::SetExtraCards(int slot) {
  AddCardsList();
  ArmoryItem* bomb = Draw(rocketItems);
  ArmoryItem* taken = nullptr;
  switch (SlotCategory(slot)) {
    case 1: taken = Draw(planeItems); break;
    case 2: taken = Draw(gunItems); break;
    default: taken = slot == 0 ? Draw(rocketItems) : bomb; break;
  }
  IapDataSaver* store = iapDataSaver.get();
  if (!store) return;
  if (!taken) {
    eng::Debug::LogWarning("IapCanvas:: no item of category " + std::to_string(SlotCategory(slot)) +
                           " to deal for extra-card tile " + std::to_string(slot) + "; the tile keeps its item");
  } else {
    // SlotCategory only picks the pool; what is stored is the item's own category and index, the
    // pair AssignExtraCards looks up later.
    store->SetExtraCards(slot, taken->categoryNo, taken->itemIndex);
  }
  // Cleared also when the pool was empty, so a tile that keeps its item is no longer marked as
  // purchased.
  store->SetCardsPurchased(slot, false);
}

int IapCanvas::SlotOf(const ShopExtraCards* tile) const {
  for (std::size_t i = 0; i < ShopCardsItem.size(); ++i)
    if (ShopCardsItem[i].get() == tile) return static_cast<int>(i);
  return tile ? tile->transform()->GetSiblingIndex() : -1;
}

// The order matters: AssignExtraCards reads the deal back from the store, so each slot must be
// written first. The save comes once, after the last slot.
void IapCanvas::SetShopCards() {
  eng::Debug::Log("Setting");
  for (int slot = 0; slot < static_cast<int>(ShopCardsItem.size()); ++slot) SetExtraCards(slot);
  if (IapDataSaver* store = iapDataSaver.get()) store->SaveExtraCards();
  AssignExtraCards();
}

void IapCanvas::AssignExtraCards() {
  const ArmoryUI* armory = armoryUI.get();
  const IapDataSaver* store = iapDataSaver.get();
  if (!armory || !store) return;
  for (int slot = 0; slot < static_cast<int>(ShopCardsItem.size()); ++slot) {
    ShopExtraCards* tile = ShopCardsItem[static_cast<std::size_t>(slot)].get();
    if (!tile) continue;
    const eng::Vec2Int at = store->GetExtraCard(slot);
    // The stored pair is category and index: (1, 4) means the armory's planeItems[4].
    const std::vector<eng::Ref<ArmoryItem>>* items = at.x == 0   ? &armory->rocketItems
                                                     : at.x == 1 ? &armory->planeItems
                                                     : at.x == 2 ? &armory->gunItems
                                                                 : nullptr;
    // An unknown category or an index outside its list leaves this tile as it was and goes on to
    // the next.
    if (!items || at.y < 0 || at.y >= static_cast<int>(items->size())) continue;
    tile->SetCards((*items)[static_cast<std::size_t>(at.y)].get(), store->GetCardsPurchased(slot));
  }
}

void IapCanvas::CheckCardsEconomy() {
  // Without an ABmanager the switch counts as on, and the prices are checked.
  const ABmanager* ab = ABmanager::Instance.get();
  if (ab && !ab->BuyCards()) return;
  for (const auto& tile : ShopCardsItem)
    if (ShopExtraCards* t = tile.get()) t->Checkprice();
}

void IapCanvas::RewardCards(eng::RectTransform* Pos, int addVal, int count) {
  (void)Pos;
  (void)addVal;
  (void)count;
  DisableEventSystem();
  // The method is named by a string, so renaming EnableEventSystem means changing it here too;
  // otherwise input would stay blocked.
  Invoke("EnableEventSystem", 1.f);
}
