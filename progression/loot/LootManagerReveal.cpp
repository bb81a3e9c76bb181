// The reveal of a crate: its cards onto the tiles (predefined, random and
// one-card crates), the bonus tiles of locked and extra cards, and the
// crediting and saving of every card.

#include <string>

#include "base/PlayerBase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/random/Random.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LockItemCards.h"
#include "progression/loot/LootManager.h"
#include "progression/loot/LootRules.h"
#include "progression/loot/armoryCardItems.h"

namespace {
// The item's name and picture on a tile.
void Dress(eng::Text* title, eng::Image* picture, const ArmoryItem* item) {
  if (title) title->text = item->ItemName ? item->ItemName->text : item->itemName;
  // Without a picture of its own the tile keeps the template's card.
  if (picture && item->ItemImg && item->ItemImg->sprite) picture->sprite = item->ItemImg->sprite;
}

// The crate's level counter is above 6 and the base's extra cards are on.
bool ExtraCardsDue() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->base_extra_cards_mult_eb() && ArmoryUI::HudLevelNo() > 6;
}
}  // namespace

// isNeedLockItem picks the layout here and in SlotAt, so it must not change while a crate is being
// revealed. An index outside the list gives null.
armoryCardItems* LootManager::TileAt(int i) const {
  const auto& tiles = isNeedLockItem ? NewCards : Cards;
  return i >= 0 && i < static_cast<int>(tiles.size()) ? tiles[static_cast<std::size_t>(i)].get() : nullptr;
}

eng::RectTransform* LootManager::SlotAt(int i) const {
  const auto& slots = isNeedLockItem ? NewCardPos : CardPos;
  return i >= 0 && i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)].get() : nullptr;
}

// Adds on every call, so it must run once per win, and item must not be null. tileCount is what
// the tile's SetCards returned, or the old total plus amount when there is no tile.
void LootManager::Credit(ArmoryItem* item, int amount, int tileCount) {
  item->currentCard += amount;
  item->UpdateLootBoxCards(amount);
  item->SaveCardsData(tileCount, amount);
}

bool LootManager::RevealOnTile(armoryCardItems* tile, eng::RectTransform* slot, ArmoryItem* item, int amount,
                               bool lowRow, bool refreshMenu) {
  // On false nothing has been credited; getOneCard relies on this when it credits the card itself.
  if (!tile || !item) return false;
  Dress(tile->itemTitle.get(), tile->itemImg.get(), item);
  tile->item = item;
  tile->lootM = this;
  // Taken before Credit raises currentCard, so the tile gets the old total: with 10 held and 4 won
  // it receives 10 and an AddCount of 4.
  tile->currentCount = static_cast<float>(item->currentCard);
  tile->maxCardCount = static_cast<float>(item->totalCard);
  tile->AddCount = static_cast<float>(amount);
  tile->dummyCount = 0;
  tile->movePos = slot;
  tile->gameObject()->SetActive(true);
  const int tileCount = static_cast<int>(tile->SetCards(lowRow));
  Credit(item, amount, tileCount);
  // A predefined crate refreshes the item's category after each card; a random crate passes false
  // and calls EnableMenuItems once after its loop.
  if (refreshMenu)
    if (ArmoryUI* armory = armorUI.get()) armory->SetMenuItem(item->categoryNo);
  return true;
}

void LootManager::MakeBonusTile(ArmoryItem* item, int amount, eng::RectTransform* slot, bool locked) {
  eng::GameObject* prefab = LockCardPrefab.get();
  eng::RectTransform* parent = LockCardParent.get();
  if (!item) return;
  // A missing template or parent costs only the display: the cards are credited all the same, with
  // the new total worked out here because no SetCards call supplies it.
  if (!prefab || !parent) {
    eng::Debug::LogWarning("LootManager:: no bonus-tile template or parent; " + std::to_string(amount) + " cards of " +
                               item->itemName + " are credited without a tile.",
                           this);
    Credit(item, amount, item->currentCard + amount);
    return;
  }
  eng::GameObject* made = eng::Object::Instantiate(prefab, parent->transform(), false);
  LockItemCards* tile = made ? made->GetComponent<LockItemCards>() : nullptr;
  if (!tile) {
    // Without its LockItemCards the copy has no use and would otherwise stay under the parent.
    if (made) eng::Object::Destroy(made);
    eng::Debug::LogWarning(
        "LootManager:: the bonus-tile template has no LockItemCards; the cards are credited without a tile.", this);
    Credit(item, amount, item->currentCard + amount);
    return;
  }
  made->SetActive(true);
  // The badge is found by its path in the template; if nothing is at that path, `locked` has no
  // effect and the tile looks as the template does.
  if (eng::Transform* lock = made->transform()->Find("ItemContainer/Lock")) lock->gameObject()->SetActive(locked);
  Dress(tile->itemTitle.get(), tile->itemImg.get(), item);
  tile->item = item;
  tile->lootM = this;
  tile->AddCount = static_cast<float>(amount);
  tile->dummyCount = 0;
  tile->currentCount = static_cast<float>(item->currentCard);
  tile->movePos = slot;
  const int tileCount = static_cast<int>(tile->SetCards());
  LockCardsObj.push_back(made);
  Credit(item, amount, tileCount);
}

// ---- reveal -----------------------------------------------------------------------------------

void LootManager::GetLoot(int level) {
  currentLevel_ = level;
  // Has to come first: it may set isNeedLockItem, which decides the tiles and slots of the reveals
  // below.
  GetLockItems();
  if (eng::GameObject* screen = crateScreen.get()) screen->SetActive(true);
  if (_OnlyOne) {
    getOneCard();
    _OnlyOne = false;
  } else if (IsRandomCrate(level)) {
    RandomLoot();
  } else {
    AssignedLoot(level);
  }
}

void LootManager::AssignedLoot(int level) {
  const DefinedLoot* loot = PredefinedAt(level);
  if (!loot) return;
  const int n = static_cast<int>(loot->lootItems.size());
  // Sums the base amounts of revealed cards before doubling and divisor, so the extra cards do not
  // depend on whether the crate was opened doubled.
  int baseSum = 0;
  for (int i = 0; i < n; ++i) {
    ArmoryItem* item = loot->lootItems[static_cast<std::size_t>(i)].get();
    if (!item || i >= static_cast<int>(loot->Cards.size())) continue;
    const int base = loot->Cards[static_cast<std::size_t>(i)];
    // Doubling comes before the divisor, which matters for rounding: with the divisor on, a base
    // of 4 gives 8 and then 3, whereas dividing first would give 1 and then 2.
    const int amount = ApplyUpgradeStatsCardDivisor(isOpenDouble ? base * 2 : base);
    if (RevealOnTile(TileAt(i), SlotAt(i), item, amount, n < 4 && isNeedLockItem, true)) baseSum += base;
  }
  StartCoroutine(Vibrate(n));
  if (!ExtraCardsDue()) return;
  const int slot = LootRules::ExtraCardsSlot(eng::Random::current(), n);
  // A crate without items has n at 0 and still gets slot 0, so this bound prevents a read from an
  // empty list.
  ArmoryItem* item = slot < n ? loot->lootItems[static_cast<std::size_t>(slot)].get() : nullptr;
  // Extra cards never land on an empty slot: the first filled one takes them.
  for (int i = 0; !item && i < n; ++i) item = loot->lootItems[static_cast<std::size_t>(i)].get();
  if (item) AddExtraCards(item, baseSum);
}

// Deals what AddRandomLoots drew and picks no items itself, so SetRandomLoot must have run for
// this crate. The lists are not cleared here, and a second call would deal them again.
void LootManager::RandomLoot() {
  const int count = static_cast<int>(RandomLootItems.size());
  int baseSum = 0;
  for (int i = 0; i < count; ++i) {
    ArmoryItem* item = RandomLootItems[static_cast<std::size_t>(i)].get();
    if (!item || i >= static_cast<int>(randomCardsValues.size())) continue;
    const int base = randomCardsValues[static_cast<std::size_t>(i)];
    const int amount = ApplyUpgradeStatsCardDivisor(isOpenDouble ? base * 2 : base);
    if (RevealOnTile(TileAt(i), SlotAt(i), item, amount, count < 4 && isNeedLockItem, false)) baseSum += base;
  }
  if (ArmoryUI* armory = armorUI.get()) armory->EnableMenuItems();
  StartCoroutine(Vibrate(count));
  if (!ExtraCardsDue()) return;
  const int slot = LootRules::ExtraCardsSlot(eng::Random::current(), count);
  ArmoryItem* item = slot < count ? RandomLootItems[static_cast<std::size_t>(slot)].get() : nullptr;
  for (int i = 0; !item && i < count; ++i) item = RandomLootItems[static_cast<std::size_t>(i)].get();
  if (item)
    AddExtraCards(item, baseSum);
  else
    eng::Debug::LogWarning("LootManager:: every slot of the crate is empty; no extra cards.", this);
}

void LootManager::AddExtraCards(ArmoryItem* item, int baseSum) {
  if (!item) return;
  const ABmanager* ab = ABmanager::Instance.get();
  // The amount goes to the tile as it is, neither doubled nor divided. Without an ABmanager the
  // factor is 0 and the result is the minimum of 1.
  const int amount =
      LootRules::ExtraCardsAmount(ab ? ab->base_extra_cards_mult_base_eb() : 1.f,
                                  ab ? ab->base_extra_cards_mult_step_eb() : 0.f, PlayerBase::GetBaseLevel(), baseSum);
  eng::RectTransform* slot = NewLockCardPos.empty() ? nullptr : NewLockCardPos.front().get();
  MakeBonusTile(item, amount, slot, false);
}

void LootManager::getOneCard() {
  ArmoryItem* item = OnlyOneItem.get();
  if (!item) {
    eng::Debug::LogWarning("LootManager:: the one-card crate has no item; nothing is revealed.", this);
    return;
  }
  armoryCardItems* tile = TileAt(0);
  const auto& slots = isNeedLockItem ? NewCardPos : CardPos;
  // Tile 0 is used but sent to slot 4. RevealOnTile does not switch slots on, so that is done
  // here.
  eng::RectTransform* slot = slots.size() > 4 ? slots[4].get() : nullptr;
  if (slot) slot->gameObject()->SetActive(true);
  // With the divisor on, 1 and 2 both come out as 1; with it off, a doubled crate gives 2.
  const int amount = ApplyUpgradeStatsCardDivisor(isOpenDouble ? 2 : 1);
  if (!RevealOnTile(tile, slot, item, amount, false, true)) {
    eng::Debug::LogWarning("LootManager:: no tile for the one-card crate; its card is credited without one.", this);
    Credit(item, amount, item->currentCard + amount);
  }
  StartCoroutine(Vibrate(1));
}

eng::Routine LootManager::Vibrate(int count) {
  for (int i = 0; i < count; ++i) {
    // Looked up again for each pulse because the routine is suspended in between. Five cards give
    // five pulses 0.05 seconds apart; without a manager the waits still run.
    if (VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get()) haptics->LootVibrate();
    co_await eng::Wait{0.05f};
  }
}
