// The crate's pools and draws: which items a crate holds and how many cards
// each, for predefined, random and locked bonus cards.

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/random/Random.h"
#include "engine/storage/Prefs.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/catalogue/LootBoxData.h"
#include "progression/loot/LootManager.h"
#include "progression/loot/LootRules.h"
#include "progression/stores/ArmoryDataSaver.h"

namespace {
// The crate counter of the locked bonus cards.
constexpr const char* kLockedCardOpenIndex = "LockedCardOpenIndex";

void ShowFirst(const std::vector<eng::Ref<eng::RectTransform>>& slots, int count) {
  for (int i = 0; i < count && i < static_cast<int>(slots.size()); ++i)
    if (eng::RectTransform* slot = slots[static_cast<std::size_t>(i)].get()) slot->gameObject()->SetActive(true);
}

void SetContentHeight(eng::RectTransform* content, float height) {
  if (content) content->set_sizeDelta(eng::Vec2(0, height));
}

// Takes the element at `at` out of `pool`.
ArmoryItem* TakeAt(std::vector<eng::Ref<ArmoryItem>>& pool, int at) {
  // The pointer is copied out before the erase, which destroys the Ref it came from and shifts
  // later elements down. The caller guarantees that `at` is in range.
  ArmoryItem* item = pool[static_cast<std::size_t>(at)].get();
  pool.erase(pool.begin() + at);
  return item;
}

// An index of `pool`: a pool of one is taken without a draw.
int DrawIndex(const std::vector<eng::Ref<ArmoryItem>>& pool) {
  // The pool must not be empty. A single item also leaves the shared random sequence untouched, so
  // later draws depend on pool sizes.
  if (pool.size() == 1) return 0;
  return eng::Random::Range(0, static_cast<int>(pool.size()));
}
}  // namespace

// ---- pools ----------------------------------------------------------------------------------

void LootManager::AddLootItems(ArmoryItem* item) {
  if (!item) return;
  const ABmanager* ab = ABmanager::Instance.get();
  if (!(ab && ab->ProgSet()) && item->isRvLocked) return;
  // The newly unlocked test comes first, so such an item with 20 excess cards still goes to the
  // first pool. Otherwise 14 excess cards mean CardsItems and 15 mean ExcessCardsItems.
  if (item->isNewlyUnlocked)
    NewUnlockedCardsItems.push_back(item);
  else if (item->excessCards > 14)
    ExcessCardsItems.push_back(item);
  else
    CardsItems.push_back(item);
}

void LootManager::AddLockItems(ArmoryItem* item) {
  if (item) LockItems.push_back(item);
}

// Needed before the pools are filled again: the Add methods append without looking for duplicates,
// so an item left over would be listed twice and could fill two slots of one crate.
void LootManager::ResetLootItems() {
  NewUnlockedCardsItems.clear();
  CardsItems.clear();
  ExcessCardsItems.clear();
  LockItems.clear();
}

bool LootManager::LockedCardsApply() const {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->LockedEquipCards() > 0 && cratesVariation == crates::Default;
}

void LootManager::SetLockCard() {
  if (!LockedCardsApply()) return;
  const ABmanager* ab = ABmanager::Instance.get();
  // Only the size of this draw matters, to show that many slots; GetLockItems draws the dealt
  // items itself. LockedCardsApply has already established that ab is not null.
  const auto drawn = LootRules::GetRandomElementsUnique(eng::Random::current(), LockItems, ab->LockedEquipCardsBonus());
  ShowFirst(NewLockCardPos, static_cast<int>(drawn.size()));
}

int LootManager::ApplyUpgradeStatsCardDivisor(int n) {
  const ABmanager* ab = ABmanager::Instance.get();
  return LootRules::ApplyUpgradeStatsCardDivisor(n, ab && ab->upgrade_stats_eb());
}

// ---- drawing an item for a random slot --------------------------------------------------------

ArmoryItem* LootManager::AssingnRandomLoot() {
  // The pools are used strictly in turn: newly unlocked items, then CardsItems, then
  // ExcessCardsItems. Each pick leaves its pool, so an item listed once fills at most one slot,
  // and null comes back when all three are empty.
  if (!NewUnlockedCardsItems.empty()) {
    ArmoryItem* item = TakeAt(NewUnlockedCardsItems, DrawIndex(NewUnlockedCardsItems));
    const bool done = item && item->ReduceNewlyUnlocked();
    // The store's list lost an entry: the items left point at their new ones.
    if (done && !NewUnlockedCardsItems.empty())
      if (ArmoryUI* armory = armorUI.get(); armory && armorySave)
        armorySave->LoadnewlyUnlockedCards(armory->rocketItems, armory->planeItems, armory->gunItems);
    return item;
  }
  if (!CardsItems.empty()) return TakeAt(CardsItems, DrawIndex(CardsItems));
  if (ExcessCardsItems.empty()) return nullptr;
  int best = DrawIndex(ExcessCardsItems);
  // The scan looks for the lowest excess, and the random start only settles ties. With excess
  // counts 20, 15, 15, a start at index 0 or 1 ends at 1, and a start at 2 stays there, because an
  // equal count does not replace the current one.
  for (int i = 0; i < static_cast<int>(ExcessCardsItems.size()); ++i) {
    const ArmoryItem* candidate = ExcessCardsItems[static_cast<std::size_t>(i)].get();
    const ArmoryItem* current = ExcessCardsItems[static_cast<std::size_t>(best)].get();
    if (candidate && (!current || candidate->excessCards < current->excessCards)) best = i;
  }
  return TakeAt(ExcessCardsItems, best);
}

// ---- random crates ----------------------------------------------------------------------------

void LootManager::SetRandomLoot() {
  totalItemsUnlocked = armorySave ? armorySave->totalItemsUnlocked : 0;
  const LootBoxData* data = lootData.get();
  const int kind = static_cast<int>(cratesVariation);
  const LootBoxData::crates* c =
      data && kind < static_cast<int>(data->CratesVariation.size()) ? &data->CratesVariation[kind] : nullptr;
  if (!c)
    eng::Debug::LogWarning(
        "LootManager:: no crate table for kind " + std::to_string(kind) + "; a random crate of up to 15 cards opens.",
        this);
  const bool fixed = c && c->isFixedNumber;
  int count = LootRules::RandomCardCount(eng::Random::current(), fixed, c ? c->FixedCards : 0, totalItemsUnlocked);
  // GetLockItems decides between the two layouts only at the reveal, so the crate must fit the
  // shorter slot list, and the slots of both are shown below.
  const int slots = static_cast<int>(std::min(CardPos.size(), NewCardPos.size()));
  if (count > slots) {
    eng::Debug::LogWarning("LootManager:: a crate of " + std::to_string(count) + " cards has " + std::to_string(slots) +
                               " slots; it deals " + std::to_string(slots) + ".",
                           this);
    count = slots;
  }
  randomLootBoxCount = count;
  if (eng::GridLayoutGroup* grid = cardsGrid.get()) grid->constraintCount = LootRules::GridColumns(count);
  eng::Debug::Log("Random COunt Is : " + std::to_string(count));
  ShowFirst(NewCardPos, count);
  ShowFirst(CardPos, count);
  SetContentHeight(NewCardContent.get(), LootRules::RandomContentHeight(count));
  AddRandomLoots();
}

void LootManager::AddRandomLoots() {
  const LootBoxData* data = lootData.get();
  const int kind = static_cast<int>(cratesVariation);
  const LootBoxData::crates* c =
      data && kind < static_cast<int>(data->CratesVariation.size()) ? &data->CratesVariation[kind] : nullptr;
  const bool fixed = c && c->isFixedNumber;
  const int count = randomLootBoxCount;
  // A crate without a fixed number and with 4 slots has a base of 15 / 4 = 3, and each slot draws
  // 3 to 10. A fixed crate with MaxCards 50 gives each of 4 slots 12, and the remainder of 2 goes
  // to one slot below, for 50 in all.
  const int total = fixed ? c->MaxCards : 15;
  const int p = LootRules::PerSlotBase(total, count);
  RandomLootItems.clear();
  randomCardsValues.clear();
  for (int i = 0; i < count; ++i) {
    // An empty pick still takes an entry in both lists, which keeps item and amount at the same
    // index; RandomLoot skips it at the reveal.
    RandomLootItems.push_back(AssingnRandomLoot());
    randomCardsValues.push_back(LootRules::SlotBaseAmount(eng::Random::current(), fixed, p));
  }
  if (!fixed) return;
  const int slot = LootRules::FixedRemainderSlot(eng::Random::current(), count);
  if (slot < 0) {
    eng::Debug::LogWarning("LootManager:: a fixed crate without slots deals nothing.", this);
    return;
  }
  randomCardsValues[static_cast<std::size_t>(slot)] += LootRules::FixedRemainder(c->MaxCards, count);
}

// ---- predefined crates ------------------------------------------------------------------------

const LootManager::DefinedLoot* LootManager::PredefinedAt(int level) const {
  // Levels 0 and 1 both give entry 0. With five entries, level 5 gives entry 4 and level 6 gives
  // null, the same boundary at which IsRandomCrate turns true. The result points into
  // predefinedLoot and lasts only while that vector is unchanged.
  const int at = std::max(level, 1) - 1;
  if (at >= static_cast<int>(predefinedLoot.size())) return nullptr;
  return &predefinedLoot[static_cast<std::size_t>(at)];
}

bool LootManager::IsRandomCrate(int level) const {
  return cratesVariation != crates::Default || level > static_cast<int>(predefinedLoot.size());
}

// Only the slots and the content height are prepared here; AssignedLoot reads the items and
// amounts at the reveal.
void LootManager::SetPredefinedLoot(int level) {
  if (level < 1)
    eng::Debug::LogWarning("LootManager:: star crate " + std::to_string(level) + " opens as the first.", this);
  const DefinedLoot* loot = PredefinedAt(level);
  const int n = loot ? static_cast<int>(loot->lootItems.size()) : 0;
  if (loot && loot->Cards.size() < loot->lootItems.size())
    eng::Debug::LogWarning("LootManager:: predefined crate " + std::to_string(level) + " has " +
                               std::to_string(loot->Cards.size()) + " card amounts for " + std::to_string(n) +
                               " items; the items without one are skipped.",
                           this);
  ShowFirst(NewCardPos, n);
  ShowFirst(CardPos, n);
  SetContentHeight(NewCardContent.get(), LootRules::PredefinedContentHeight(n));
}

// ---- locked bonus cards -----------------------------------------------------------------------

void LootManager::GetLockItems() {
  const ABmanager* ab = ABmanager::Instance.get();
  const int percent = ab ? ab->LockedEquipCards() : 0;
  if (percent <= 0) return;
  // The roll is 1 to 100, so 30 percent passes for 1 to 30. It is made before the kind is checked,
  // and the counter below moves only for star crates that passed it.
  const int r = eng::Random::Range(1, 101);
  if (r > percent || cratesVariation != crates::Default) return;
  const LootRules::LockedCounter due =
      LootRules::LockedCardsDue(eng::Prefs::GetInt(kLockedCardOpenIndex, 0), ab->LockedEquipCardsChest());
  // With LockedEquipCardsChest() at 3 and the counter at 0, two passing crates store 1 and 2, and
  // the third deals cards. Dealing leaves the stored counter as it is.
  if (!due.show) {
    eng::Prefs::SetInt(kLockedCardOpenIndex, due.next);
    return;
  }
  const auto drawn = LootRules::GetRandomElementsUnique(eng::Random::current(), LockItems, ab->LockedEquipCardsBonus());
  const int n = static_cast<int>(drawn.size());
  if (n > 0) isNeedLockItem = true;
  if (n >= 3)
    if (eng::RectTransform* parent = LockCardParent.get()) parent->set_sizeDelta(eng::Vec2(357.f * n + 236.f, 0));
  const std::vector<int> amounts = LootRules::LockedAmounts(eng::Random::current(), ab->LockedEquipCardsRewardMax(), n);
  for (int i = 0; i < n; ++i) {
    eng::RectTransform* slot =
        i < static_cast<int>(NewLockCardPos.size()) ? NewLockCardPos[static_cast<std::size_t>(i)].get() : nullptr;
    if (!slot) {
      eng::Debug::LogWarning("LootManager:: no bonus slot " + std::to_string(i) + "; that locked card is not dealt.",
                             this);
      continue;
    }
    // The divisor works on each share after the split: when it is on, 5, 3 and 2 become 2, 1 and
    // 1. Opening doubled does not change these amounts.
    MakeBonusTile(drawn[static_cast<std::size_t>(i)].get(),
                  ApplyUpgradeStatsCardDivisor(amounts[static_cast<std::size_t>(i)]), slot, true);
  }
}
