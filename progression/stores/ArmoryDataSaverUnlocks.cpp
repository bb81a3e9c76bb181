/*
 * Decides which items open as the base level or the level number rises, and records the result.
 * CheckBaseLevel opens the first locked item of each category whose threshold is reached, then
 * GetBaseLevel renews the thresholds. Level unlocks need EquipLockLevels; they go through
 * CheckLevelUnlockItem one at a time or through UnlockItemsByLevel as a catch-up. Being unlocked
 * and having video access are separate flags, and NewlyUnlockedCards feeds the new marks shown on
 * armory cards.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/LevelItemUnlockedPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/ArmoryDataSaverInternal.h"

using namespace armory_data_saver;

namespace {
// The HUD's armory screen, or none.
ArmoryUI* HudArmoryScreen() {
  // An unset hook, a null result and a screen of another type all give null, so callers must cope
  // with having no screen.
  return dynamic_cast<ArmoryUI*>(GameHooks::hudArmoryScreen ? GameHooks::hudArmoryScreen() : nullptr);
}
}  // namespace

namespace {

// nextBaseLevel when nothing is left to unlock by base level.
constexpr int kNothingLeft = 1000;

}  // namespace

// ---- unlocks -------------------------------------------------------------------------------

std::vector<bool>* ArmoryDataSaver::UnlockList(int category) {
  // Never returns null: any category other than 0 or 1 means guns, and SaveCategory follows the
  // same rule.
  switch (category) {
    case 0: return &rocket.totalUnlockedList;
    case 1: return &plane.totalUnlockedList;
    default: return &gun.totalUnlockedList;
  }
}

const std::vector<bool>* ArmoryDataSaver::UnlockList(int category) const {
  // The cast only lets both overloads share one lookup; nothing is modified here and the result is
  // const again.
  return const_cast<ArmoryDataSaver*>(this)->UnlockList(category);
}

bool ArmoryDataSaver::IsUnlocked(int category, int index) const {
  const std::vector<bool>& list = *UnlockList(category);
  // An item without an entry in the list counts as locked.
  return InRange(list, index) && list[static_cast<std::size_t>(index)];
}

void ArmoryDataSaver::SaveCategory(int category) {
  switch (category) {
    case 0: SaveRocketData(); break;
    case 1: SavePlaneData(); break;
    default: SaveGunData(); break;
  }
}

// A base number of 0 means the base never opens the item. While level locks are on, an item with a
// level number is left to the level path, so the two paths do not both claim it. Premium planes
// are excluded in either case.
bool ArmoryDataSaver::IsBaseUnlockable(int category, int index) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue || catalogue->UnlockBaseNo(category, index) == 0) return false;
  if (EquipLockLevels() && catalogue->UnlockLevelNo(category, index) != 0) return false;
  return !(category == 1 && catalogue->IsPremiumPlane(index));
}

bool ArmoryDataSaver::IsLevelUnlockable(int category, int index) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  return catalogue && EquipLockLevels() && catalogue->UnlockLevelNo(category, index) != 0;
}

// Sets each category's threshold to the base number of its first locked base item. Catalogue order
// decides, not the smallest number. With items 0 and 1 unlocked and item 2 locked at base 6, the
// value goes 1000, 1000, 6 and the loop stops; it stays 1000 only if all such items are unlocked.
// A category without base items keeps its previous value.
void ArmoryDataSaver::GetBaseLevel() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return;
  int* next[3] = {&rocket.nextBaseLevel, &plane.nextBaseLevel, &gun.nextBaseLevel};
  for (int category = 0; category < 3; ++category) {
    for (int i = 0; i < catalogue->ItemCount(category); ++i) {
      if (!IsBaseUnlockable(category, i)) continue;
      if (!IsUnlocked(category, i)) {
        *next[category] = catalogue->UnlockBaseNo(category, i);
        break;
      }
      *next[category] = kNothingLeft;
    }
  }
}

// One category reaching its threshold is enough; CheckBaseLevel then tests each one separately.
bool ArmoryDataSaver::CheckUnlockItem(int baseLevel) const {
  return baseLevel >= rocket.nextBaseLevel || baseLevel >= plane.nextBaseLevel || baseLevel >= gun.nextBaseLevel;
}

// Opens at most one item per category per call, even if the base level has passed several
// thresholds. At base level 6 with thresholds 6, 4 and 8, one rocket and one plane open and no
// gun. Returns whether anything opened.
bool ArmoryDataSaver::CheckBaseLevel(int baseLevel) {
  const int next[3] = {rocket.nextBaseLevel, plane.nextBaseLevel, gun.nextBaseLevel};
  bool unlocked = false;
  for (int category = 0; category < 3; ++category) {
    if (baseLevel < next[category]) continue;
    const int index = GetTotalUnlock(category);
    if (index < 0) continue;  // nothing left for the base to unlock here
    if (ArmoryItemUnlock* panel = armoryUnlockItem.get()) panel->OpenItemUnlockPanel(category, index, this);
    (*UnlockList(category))[static_cast<std::size_t>(index)] = true;
    SaveCategory(category);
    unlocked = true;
  }
  if (!unlocked) return false;
  // Must follow the loop, since it reads the unlock flags just set to find the next thresholds.
  GetBaseLevel();
  // The indicator is saved only when it changes, so several unlocks cause no repeated writes.
  if (!indicators.isNewItem) {
    indicators.isNewItem = true;
    SaveIndicatorData();
  }
  return true;
}

int ArmoryDataSaver::GetTotalUnlock(int category) const {
  const int c = category == 0 || category == 1 ? category : 2;
  const ArmoryDataStorage* catalogue = armoryData.get();
  // Limiting the search to the shorter of catalogue and unlock list means a returned index can be
  // written to that list directly, as CheckBaseLevel does. The result is -1 when nothing
  // qualifies.
  const int count = catalogue ? std::min(catalogue->ItemCount(c), static_cast<int>(UnlockList(c)->size())) : 0;
  for (int i = 0; i < count; ++i)
    if (IsBaseUnlockable(c, i) && !IsUnlocked(c, i)) return i;
  return -1;
}

// Counts unlocked items whichever way they were opened, leaving out premium planes.
int ArmoryDataSaver::GetTotalUnlockCount(int category) const {
  const int c = category == 0 || category == 1 ? category : 2;
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return 0;
  int count = 0;
  for (int i = 0; i < catalogue->ItemCount(c); ++i)
    if (IsUnlocked(c, i) && !(c == 1 && catalogue->IsPremiumPlane(i))) ++count;
  return count;
}

// Opens the first locked item whose level number equals the given level, one item per call. True
// means the action was handed to the panel; false means the caller must carry on itself, even
// though an item may have opened. Level 0 is refused because 0 marks an item without a level lock.
bool ArmoryDataSaver::CheckLevelUnlockItem(int level, std::function<void()> action) {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!EquipLockLevels() || !catalogue || level == 0) return false;
  for (int category = 0; category < 3; ++category) {
    for (int i = 0; i < catalogue->ItemCount(category); ++i) {
      if (catalogue->UnlockLevelNo(category, i) != level || IsUnlocked(category, i)) continue;
      LevelItemUnlockedPanel* panel = levelItemUnlockedPanel.get();
      if (panel) {
        panel->gameObject()->SetActive(true);
        // The panel gives the item its video access as it opens.
        panel->OpenItemUnlockPanel(category, i, std::move(action));
      } else {
        eng::Debug::LogWarning("ArmoryDataSaver:: no level unlock panel; the item unlocks without it.");
        // Without the panel, video access has to be granted here.
        SetRVaccess(category, i, HudArmoryScreen());
      }
      (*UnlockList(category))[static_cast<std::size_t>(i)] = true;
      SaveCategory(category);
      // Without a panel nobody runs the continuation: the caller goes on.
      return panel != nullptr;
    }
  }
  return false;
}

// Catches up on all level unlocks at or below the stored level, where CheckLevelUnlockItem matches
// one exact level. The unlock flags are set in memory without saving the list here.
void ArmoryDataSaver::UnlockItemsByLevel() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!EquipLockLevels() || !catalogue) return;
  const int level = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  ArmoryUI* screen = HudArmoryScreen();
  for (int category = 0; category < 3; ++category) {
    std::vector<bool>& list = *UnlockList(category);
    for (int i = 0; i < std::min(catalogue->ItemCount(category), static_cast<int>(list.size())); ++i) {
      const int unlockLevel = catalogue->UnlockLevelNo(category, i);
      // At stored level 12, items numbered 1 to 12 pass; 0 means no level lock.
      if (unlockLevel == 0 || unlockLevel > level) continue;
      list[static_cast<std::size_t>(i)] = true;
      // The catch-up repeats at every start until the unlock list is saved;
      // an item it already announced is not announced again. An item that
      // is unlocked by its level but lacks video access (unlocked before the
      // level panel gave it) gets it here.
      if (!CheckItemPurchased(category, i)) SetRVaccess(category, i, screen);
    }
  }
}

// A missing screen, an index outside the card list and an empty slot all count as no mark, so
// SetRVaccess goes on to list the item.
bool ArmoryDataSaver::CardCarriesNewMark(int category, int index, const ArmoryUI* screen) const {
  if (!screen) return false;
  const std::vector<eng::Ref<ArmoryItem>>& list = category == 0   ? screen->rocketItems
                                                  : category == 1 ? screen->planeItems
                                                                  : screen->gunItems;
  if (!InRange(list, index)) return false;
  const ArmoryItem* card = list[static_cast<std::size_t>(index)].get();
  return card && card->isNewlyUnlocked;
}

void ArmoryDataSaver::SetRVaccess(int category, int index, ArmoryUI* screen) {
  if (category >= 0 && category <= 2) {
    std::vector<bool>& access = category == 0   ? rVCardAcess.rocketsUnlocked
                                : category == 1 ? rVCardAcess.planesUnlocked
                                                : rVCardAcess.gunsUnlocked;
    if (Reach(access, index, false)) access[static_cast<std::size_t>(index)] = true;
    if (CardCarriesNewMark(category, index, screen)) return;
  }
  // Compares category and index but not the remaining count, so an item whose count has already
  // dropped is not listed again with a fresh 3.
  const bool listed = std::any_of(cards.NewlyUnlockedCards.begin(), cards.NewlyUnlockedCards.end(),
                                  [&](const eng::Vec3Int& e) { return e.x == category && e.y == index; });
  if (!listed) AddNewlyUnlockedCard(category, index);
  // Runs after the entry is added, so an open screen receives the new mark at once.
  if (screen) LoadnewlyUnlockedCards(screen->rocketItems, screen->planeItems, screen->gunItems);
  SaveRVAccess();
}

bool ArmoryDataSaver::CheckItemPurchased(int category, int index) const {
  switch (category) {
    case 0:
      return InRange(rVCardAcess.rocketsUnlocked, index) &&
             rVCardAcess.rocketsUnlocked[static_cast<std::size_t>(index)];
    case 1:
      return InRange(rVCardAcess.planesUnlocked, index) && rVCardAcess.planesUnlocked[static_cast<std::size_t>(index)];
    case 2:
      return InRange(rVCardAcess.gunsUnlocked, index) && rVCardAcess.gunsUnlocked[static_cast<std::size_t>(index)];
    default: return false;
  }
}

void ArmoryDataSaver::AddNewlyUnlockedCard(int category, int index) {
  // An entry packs category, index and remaining count into x, y and z; the count starts at 3.
  cards.NewlyUnlockedCards.push_back(eng::Vec3Int(category, index, 3));
  SaveCardData();
}

// The count is the new remaining value, not an amount to subtract: 2 rewrites the entry with 2,
// while 0 or less removes it. An entry position outside the list changes nothing.
void ArmoryDataSaver::ReduceNewUnlockedCount(int entry, int category, int index, int count) {
  std::vector<eng::Vec3Int>& list = cards.NewlyUnlockedCards;
  if (InRange(list, entry)) {
    if (count <= 0) {
      const eng::Vec3Int match = list[static_cast<std::size_t>(entry)];
      // The value was copied from this list, so find always succeeds; among equal entries the
      // first is erased. Later entries move down one place, so positions handed out earlier by
      // LoadnewlyUnlockedCards no longer match them.
      list.erase(std::find(list.begin(), list.end(), match));
    } else {
      list[static_cast<std::size_t>(entry)] = eng::Vec3Int(category, index, count);
    }
  }
  eng::Debug::Log("Index is : " + std::to_string(entry));
  eng::Debug::Log("Count is : " + std::to_string(count));
  SaveCardData();
}

// Gives each listed card its position in NewlyUnlockedCards and its remaining count. That position
// is the entry argument ReduceNewUnlockedCount expects.
void ArmoryDataSaver::LoadnewlyUnlockedCards(const std::vector<eng::Ref<ArmoryItem>>& bombCards,
                                             const std::vector<eng::Ref<ArmoryItem>>& planeCards,
                                             const std::vector<eng::Ref<ArmoryItem>>& gunCards) {
  for (std::size_t pos = 0; pos < cards.NewlyUnlockedCards.size(); ++pos) {
    const eng::Vec3Int e = cards.NewlyUnlockedCards[pos];
    const std::vector<eng::Ref<ArmoryItem>>* list = e.x == 0   ? &bombCards
                                                    : e.x == 1 ? &planeCards
                                                    : e.x == 2 ? &gunCards
                                                               : nullptr;
    // Entries with an unknown category or no matching card are passed over but stay in the list,
    // and they still count towards the positions of those after them.
    if (!list || !InRange(*list, e.y)) continue;
    if (ArmoryItem* card = (*list)[static_cast<std::size_t>(e.y)].get())
      card->SetNewlyUnlocked(static_cast<int>(pos), e.z);
  }
}
