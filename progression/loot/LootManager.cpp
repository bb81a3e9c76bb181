#include "progression/loot/LootManager.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(LootManager, eng::Behaviour)
ENG_FIELDS(LootManager, armorUI, armorySave, crateScreen, buttonContainer, isShopOpen, canOpenLoot, OnlyOne)
ENG_METHODS(LootManager, EnableButton, ContinueButton, ArmoryButton, ResetLootBox)

void LootManager::SetLoot(int varNo, bool isShop) {
  if (varNo < 0 || varNo > static_cast<int>(crates::halfLootBox)) {
    eng::Debug::LogWarning("LootManager:: crate kind " + std::to_string(varNo) + " is unknown; the star crate opens.");
    varNo = 0;
  }
  cratesVariation = static_cast<crates>(varNo);
  isShopOpen = isShop;
  if (gamemanager* gm = gamemanager::Instance.get()) gm->DisableAll();
  if (ArmoryUI* armory = armorUI.get()) {
    armorySave = armory->armorySave;
    if (eng::GameObject* input = armory->eventSystem.get()) input->SetActive(true);
    if (eng::GameObject* cash = armory->cashPanel.get()) cash->SetActive(false);
  }
  if (eng::GameObject* screen = crateScreen.get()) screen->SetActive(true);
  if (eng::GameObject* buttons = buttonContainer.get()) buttons->SetActive(false);
  Invoke("EnableButton", 0.5f);
}

void LootManager::EnableButton() {
  if (eng::GameObject* buttons = buttonContainer.get()) buttons->SetActive(true);
}

void LootManager::ResetLootBox() {
  canOpenLoot = false;
  if (eng::GameObject* buttons = buttonContainer.get()) buttons->SetActive(false);
}

void LootManager::ContinueButton() {
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxContinueTapped(IngameUI::GetLevel());
  if (eng::GameObject* screen = crateScreen.get()) screen->SetActive(false);
  if (isShopOpen) {
    if (gamemanager* gm = gamemanager::Instance.get()) gm->EnableAll();
    if (OnClose) OnClose();
    return;
  }
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  hud->skipAds = true;
  hud->LoadAds(true);
}

void LootManager::ArmoryButton() {
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxHangarTapped(IngameUI::GetLevel());
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  hud->skipAds = true;
  IngameUI::showAds = true;
  if (eng::GameObject* loading = hud->loadingPanel.get()) loading->SetActive(true);
  hud->LoadAds(true);
}
