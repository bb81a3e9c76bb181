#include "progression/armory/ArmoryItem.h"

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryUI.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(ArmoryItem, eng::Behaviour)
ENG_FIELDS(ArmoryItem, Variation, itemIndex, isSelectd, armoryUI, itemName, categoryName, currentCard, totalCard)
ENG_METHODS(ArmoryItem, SelectItem, DeSelectItem)

std::string_view ArmoryItem::CategoryText(int category) {
  switch (category) {
    case 0: return "Bombs";
    case 1: return "Planes";
    case 2: return "Guns";
    default: return {};
  }
}

void ArmoryItem::SetNewlyUnlocked(int index, int count) {
  newUnlockCount = count;
  newUnlockIndex = index;
  isNewlyUnlocked = true;
}

void ArmoryItem::SelectItem() { isSelectd = true; }

void ArmoryItem::DeSelectItem() { isSelectd = false; }

int ArmoryItem::EquipItem() {
  ArmoryUI* screen = armoryUI.get();
  switch (Variation) {
    case ItemList::Gun:
      if (screen) screen->SelectGunItem(itemIndex, true);
      return 2;
    case ItemList::Plane:
      if (screen) screen->SelectPlaneItem(itemIndex, true);
      return 1;
    case ItemList::Bomb:
      if (screen) screen->SelectRocketItem(itemIndex, true);
      return 0;
  }
  return 0;
}

void ArmoryItem::OnEnable() { pS = pluginScript::Instance.get(); }

void ArmoryItem::AddCards(int addVal) {
  currentCard += addVal;
  pluginScript* analytics = pS.get();
  if (!analytics) return;
  const IngameUI* hud = IngameUI::Instance.get();
  const int level = hud ? hud->levelNoPref : eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  analytics->CardTransaction(itemName, categoryName, level, addVal, false, currentCard, categoryName + "SHOP");
}
