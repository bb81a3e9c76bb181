// The card pools the armory screen hands to the loot crates.

#include <algorithm>

#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"

// Rebuilds the crate manager's pools from the bomb, plane and gun card lists. The old pools are
// reset first, then each card is sorted by the store's unlock record: unlocked cards join the
// random pool when withUnlocked is set, locked ones become bonus cards up to a remote limit.
// Without a store no card counts as unlocked. Owned premium planes are added last, from the
// purchase record.
void ArmoryUI::FillLootPools(bool withUnlocked) {
  LootManager* loot = lootM.get();
  if (!loot) return;
  loot->ResetLootItems();
  const ArmoryDataSaver* store = armorySave.get();
  const std::vector<eng::Ref<ArmoryItem>>* lists[] = {&rocketItems, &planeItems, &gunItems};
  for (int category = 0; category < 3; ++category) {
    int taken = 0;
    for (const auto& ref : *lists[category]) {
      ArmoryItem* card = ref.get();
      if (!card) continue;
      if (store && store->IsUnlocked(category, card->itemIndex)) {
        if (withUnlocked) loot->AddLootItems(card);
        continue;
      }
      // The sequence length is read at each test: a remote change applies at once.
      const ABmanager* ab = ABmanager::Instance.get();
      // The count restarts per category: with a length of 2, up to two locked bombs, two planes
      // and two guns are taken, in list order.
      if (ab && taken < ab->LockedEquipCardsSeq()) {
        loot->AddLockItems(card);
        ++taken;
      }
    }
  }
  auto& locked = loot->LockItems;
  locked.erase(std::remove_if(locked.begin(), locked.end(),
                              [](const eng::Ref<ArmoryItem>& ref) { return !ref || ref->isIapItem; }),
               locked.end());
  // Runs after the erase, when LockItems no longer holds empty or premium entries.
  loot->SetLockCard();
  if (!withUnlocked) return;
  const ABmanager* ab = ABmanager::Instance.get();
  const IapDataSaver* iap = store ? store->iapData.get() : nullptr;
  if (!ab || !iap || !(ab->SpecialPlanesRV() || ab->SpecialPlanesIAP())) return;
  for (int plane : iap->GetIapPlaneList())
    if (plane >= 0 && plane < static_cast<int>(planeItems.size()))
      loot->AddLootItems(planeItems[static_cast<std::size_t>(plane)].get());
}

void ArmoryUI::AddAllAvailableLootItems() { FillLootPools(true); }

void ArmoryUI::AddLockLootItems() { FillLootPools(false); }
