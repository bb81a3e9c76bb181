/*
 * Changes the selected rocket, plane, gun and skin and unlocks skins, each time updating the
 * in-memory group first and then saving that group. Epic and rare skins have separate unlock lists
 * but share one selection, held as a flag plus an index.
 */
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/ArmoryDataSaverInternal.h"

using namespace armory_data_saver;

// ---- equip ---------------------------------------------------------------------------------

void ArmoryDataSaver::SetCurrentRocket(int index) {
  rocket.currentRocketNo = index;
  SaveRocketData();
}

void ArmoryDataSaver::SetCurrentPlane(int index) {
  plane.currentPlaneNo = index;
  SavePlaneData();
}

void ArmoryDataSaver::SetCurrentGun(int index) {
  gun.currentGunNo = index;
  SaveGunData();
}

// ---- skins ---------------------------------------------------------------------------------

bool ArmoryDataSaver::CheckSkinUnlock(bool isEpic, int index) const {
  const std::vector<int>& list = isEpic ? skins.epicSkinsUnlock : skins.rareSkinsUnlock;
  // Only the value 1 counts as unlocked; an index outside the list reads as locked.
  return InRange(list, index) && list[static_cast<std::size_t>(index)] == 1;
}

void ArmoryDataSaver::SetSkinUnlock(bool isEpic, int index) {
  std::vector<int>& list = isEpic ? skins.epicSkinsUnlock : skins.rareSkinsUnlock;
  // Reach fills any gap with 0: unlocking skin 5 in a list of three leaves 3 and 4 locked.
  if (!Reach(list, index, 0)) {
    eng::Debug::LogWarning("ArmoryDataSaver:: no skin " + std::to_string(index) + "; not unlocked.");
    return;
  }
  list[static_cast<std::size_t>(index)] = 1;
  SaveSkinData();
}

bool ArmoryDataSaver::CheckCurrentSkinSelected(bool isEpic, int index) const {
  return skins.isEpicSkin == isEpic && skins.selectedSkinNo == index;
}

void ArmoryDataSaver::SetCurrentSkinSlected(bool isEpic, int index, bool canSave) {
  skins.isEpicSkin = isEpic;
  skins.selectedSkinNo = index;
  // With canSave false the selection changes in memory only.
  if (canSave) SaveSkinData();
}
