#include "progression/armory/ArmoryUI.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/loot/LootManager.h"

ENG_COMPONENT(ArmoryUI, eng::Behaviour)
ENG_FIELDS(ArmoryUI, menuPanel, iapCanvas, eventSystem, lootM, rocketItems, planeItems, gunItems)
ENG_METHODS(ArmoryUI, CheckCardsEconomy, CheckMenuEconomy, SetArmoryUICanvasSortOrder)

void ArmoryUI::CheckCardsEconomy() {}

void ArmoryUI::CheckMenuEconomy() {}

void ArmoryUI::SetArmoryUICanvasSortOrder(bool v) {
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->sortingOrder = v ? 3333 : 30;
}

void ArmoryUI::UpdateItemOfUI(ArmoryItem* item) {
  if (!item) return;
  CheckCardsEconomy();
}
