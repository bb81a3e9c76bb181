// The item card's side of the loot crates: the newly-unlocked count and the
// card movements a crate makes.

#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/stores/ArmoryDataSaver.h"

// Returns true once the count has reached zero or less, which also clears the flag. The lowered
// count is saved before that test, so the store receives the final zero too. From 2, the first
// call saves 1 and returns false, the second saves 0 and returns true.
bool ArmoryItem::ReduceNewlyUnlocked() {
  newUnlockCount -= 1;
  if (ArmoryDataSaver* store = armorySave.get())
    store->ReduceNewUnlockedCount(newUnlockIndex, categoryNo, itemIndex, newUnlockCount);
  if (newUnlockCount > 0) return false;
  isNewlyUnlocked = false;
  return true;
}

// Expects currentCard to hold the new total already; addValue goes to analytics and is not added
// here.
void ArmoryItem::UpdateLootBoxCards(int addValue) {
  if (ArmoryDataSaver* store = armorySave.get()) store->SetItemCards(categoryNo, itemIndex, currentCard);
  RefreshCardText();
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->CardTransaction(itemName, categoryName, HudLevel(), addValue, false, currentCard,
                               categoryName + "LootBox");
}

// Val is the new total, not the gain, and currentCard stays unchanged.
void ArmoryItem::SaveCardsData(int Val, int GainValue) {
  if (ArmoryDataSaver* store = armorySave.get()) store->SetItemCards(categoryNo, itemIndex, Val);
  if (pluginScript* analytics = pS ? pS.get() : pluginScript::Instance.get())
    analytics->CardTransaction(itemName, categoryName, HudLevel(), GainValue, false, Val, "LevelEnd Rewards");
}
