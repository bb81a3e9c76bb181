/*
 * Gives the two unlock panels one set of rules for texts, equipping and the HUD's level. Title and
 * Description read the catalogue through TextCategory, and Equip reuses Title for its analytics
 * after it has changed the store. The class keeps no state: store and catalogue come from the
 * caller, while level and screen are looked up at each call.
 */
#include "progression/armory/ItemUnlockRules.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"

namespace {
// Folds each value but 0 and 1 into 2, so category 7 or -1 reads the gun texts, while Equip
// refuses both.
int TextCategory(int category) { return category == 0 || category == 1 ? category : 2; }
}  // namespace

std::string ItemUnlockRules::Title(const ArmoryDataStorage* catalogue, int category, int index) {
  return catalogue ? catalogue->Title(TextCategory(category), index) : std::string();
}

std::string ItemUnlockRules::Description(const ArmoryDataStorage* catalogue, int category, int index) {
  return catalogue ? catalogue->Description(TextCategory(category), index) : std::string();
}

bool ItemUnlockRules::Equip(ArmoryDataSaver* store, const ArmoryDataStorage* catalogue, int category, int index) {
  if (category < 0 || category > 2) return false;
  if (!store) {
    eng::Debug::LogWarning("ItemUnlockRules:: no armory store; the unlocked item is not equipped.");
    return false;
  }
  const int level = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  switch (category) {
    case 0: store->SetCurrentRocket(index); break;
    case 1: store->SetCurrentPlane(index); break;
    default: store->SetCurrentGun(index); break;
  }
  // The catalogue only supplies the reported title; by now the item is already equipped.
  if (!catalogue) catalogue = store->armoryData.get();
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->ItemEquipped(Title(catalogue, category, index), ArmoryItem::CategoryText(category), level + 1);
  return true;
}

ArmoryUI* ItemUnlockRules::HudArmory() { return eng::Object::FindObjectOfType<ArmoryUI>(true); }

int ItemUnlockRules::HudLevelIndex() {
  // An unset hook and a hook that returns no level both fall through to the stored counter.
  if (GameHooks::hudLevelIndex)
    if (const std::optional<int> level = GameHooks::hudLevelIndex()) return *level;
  return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
}
