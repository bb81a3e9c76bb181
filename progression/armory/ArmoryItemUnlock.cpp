#include "progression/armory/ArmoryItemUnlock.h"

#include "engine/scene/Reflection.h"
#include "progression/stores/ArmoryDataSaver.h"

ENG_COMPONENT(ArmoryItemUnlock, eng::Behaviour)
ENG_FIELDS(ArmoryItemUnlock, itemUnlockPanel, armorySave, categoryNo, index)

void ArmoryItemUnlock::OpenItemUnlockPanel(int category, int itemIndex, ArmoryDataSaver* store) {
  if (store) armorySave = store;
  categoryNo = category;
  index = itemIndex;
  if (eng::GameObject* panel = itemUnlockPanel.get()) panel->SetActive(true);
}
