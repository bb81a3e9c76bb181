/*
 * Switches off the armory's event system object when cards are rewarded; nothing here turns it on
 * again, and a missing armory or event system is skipped.
 */
#include "shop/IapCanvas.h"

#include "engine/scene/Reflection.h"
#include "progression/armory/ArmoryUI.h"

ENG_COMPONENT(IapCanvas, eng::Behaviour)
ENG_FIELDS(IapCanvas, menuPanel, armoryUI)
ENG_METHODS(IapCanvas, CheckCardsEconomy)

void IapCanvas::CheckCardsEconomy() {}

void IapCanvas::RewardCards(eng::RectTransform* Pos, int addVal, int count) {
  (void)Pos;
  (void)addVal;
  (void)count;
  if (ArmoryUI* armory = armoryUI.get())
    if (eng::GameObject* input = armory->eventSystem.get()) input->SetActive(false);
}
