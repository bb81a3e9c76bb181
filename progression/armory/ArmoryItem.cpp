#include "progression/armory/ArmoryItem.h"

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/sdk/pluginScript.h"
#include "run/hud/IngameUI.h"
#include "run/RunPrefKeys.h"

ENG_COMPONENT(ArmoryItem, eng::Behaviour)
ENG_FIELDS(ArmoryItem, itemName, categoryName, currentCard, totalCard)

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

void ArmoryItem::OnEnable() { pS = pluginScript::Instance.get(); }

void ArmoryItem::AddCards(int addVal) {
  currentCard += addVal;
  pluginScript* analytics = pS.get();
  if (!analytics) return;
  const IngameUI* hud = IngameUI::Instance.get();
  const int level = hud ? hud->levelNoPref : eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  analytics->CardTransaction(itemName, categoryName, level, addVal, false, currentCard, categoryName + "SHOP");
}
