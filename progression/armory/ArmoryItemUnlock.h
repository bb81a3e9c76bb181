#pragma once
// The panel that announces an item unlocked by the player-base level. This
// form holds what the armory store reaches: opening the panel on an item; its
// models, texts and equip buttons come with the unlock panels.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ArmoryDataSaver;

class ArmoryItemUnlock : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> itemUnlockPanel;
  eng::Ref<ArmoryDataSaver> armorySave;
  int categoryNo = 0;
  int index = 0;

  // Shows the panel on item `index` of `category`.
  void OpenItemUnlockPanel(int category, int itemIndex, ArmoryDataSaver* store);
};
