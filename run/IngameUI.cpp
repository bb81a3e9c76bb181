/*
 * Keeps the level number and cash balance in memory beside their stored preferences and shows cash
 * and tickets on the HUD. Every cash change made through its methods ends in SetCashValue, which
 * updates the balance, the counter and the listeners together. Brick calls are passed on to the
 * economy manager when one is linked.
 */
#include "run/IngameUI.h"

#include "run/BattleWinPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "progression/economy/EconomyManager.h"
#include "base/metamanager.h"
#include "foundation/ui/CommonCanvas.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/loot/LootManager.h"
#include "run/RunPrefKeys.h"

ENG_COMPONENT(IngameUI, eng::Behaviour)
ENG_FIELDS(IngameUI, levelNoPref, armorUI, skipItsText, skipItsUIObj, eM, metaM, commonUI, cashText, cashUIObj, battleWinPanel)

void IngameUI::Awake() {
  // A HUD already registered keeps the place; this one still loads its own values.
  if (!Instance) Instance = this;
  GetPrefs();
}

int IngameUI::GetLevel() {
  if (const IngameUI* hud = Instance.get()) return hud->levelNoPref;
  return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
}

// Loads the fields only: the counter's text is not written and CashChanged is not raised.
void IngameUI::GetPrefs() {
  levelNoPref = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  cashPref = eng::Prefs::GetInt(RunPrefKeys::Cash, 0);
}

void IngameUI::SavePrefs(const std::string& name, int val) {
  eng::Prefs::SetInt(name, val);
  // The value was stored just above, so false avoids a second write.
  if (name == RunPrefKeys::Cash) SetCashValue(val, false);
}

void IngameUI::SetCashValue(int value, bool savePrefs) {
  cashPref = value;
  if (savePrefs) eng::Prefs::SetInt(RunPrefKeys::Cash, cashPref);
  if (cashText) cashText->text = std::to_string(cashPref);
  // Raised last, so listeners that read the balance already see the new value. It is raised even
  // when the amount is unchanged.
  CashChanged.Invoke(cashPref);
}

void IngameUI::AddCash(float val) {
  // The cast drops the fraction: 12.9 adds 12, and 0.9 adds nothing but still saves and notifies.
  SetCashValue(cashPref + static_cast<int>(val), true);
  if (!cashUIObj) return;
  eng::Transform* t = cashUIObj->transform();
  // The callback holds its own Ref and checks it, since the counter may be gone when the punch
  // ends. Setting the scale to one keeps leftovers of overlapping punches from adding up.
  eng::tw::PunchScale(t, eng::Vec3(0.25f, 0.25f, 0.25f), 0.4f, 10, 1).OnComplete([obj = cashUIObj] {
    if (obj) obj->transform()->set_localScale(eng::Vec3::one);
  });
}

void IngameUI::ReduceCash(int amount) {
  if (amount > cashPref)
    eng::Debug::LogWarning("IngameUI:: spending " + std::to_string(amount) + " with " + std::to_string(cashPref) +
                           " held; the balance stops at 0.");
  // With 50 held, spending 80 gives -30, which is raised to 0. Callers get no result back, so they
  // must check the balance beforehand.
  SetCashValue(std::max(cashPref - amount, 0), true);
}

void IngameUI::SkipNextLevel() {
  if (eM) eM->SaveBrick();
}

void IngameUI::AddBrick(int Val) {
  if (eM) eM->AddBricks(Val);
}

void IngameUI::SetSkipItsText(int skipItsCount) {
  if (skipItsText) skipItsText->text = std::to_string(skipItsCount);
}

void IngameUI::ScaleSkipIts() {
  if (!skipItsUIObj) return;
  eng::Transform* t = skipItsUIObj->transform();
  eng::tw::PunchScale(t, eng::Vec3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1).OnComplete([obj = skipItsUIObj] {
    if (obj) obj->transform()->set_localScale(eng::Vec3::one);
  });
}

void IngameUI::OpenLootBox(int varNo, bool isShopOpen) {
  // Resetting a crate already shown (ArmoryUI.ReloadLootBox) and opening crate
  // kind varNo (LootManager.SetLoot) come with the loot crates; until then the
  // HUD keeps its marks and the loot manager its flags.
  (void)varNo;
  isLootBoxOpened = true;
  // The loot manager is reached through the armory screen; without either, the HUD's mark is still
  // set and the analytics call still goes out.
  if (LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr) {
    loot->isShopOpen = isShopOpen;
    loot->canOpenLoot = false;
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxAppeared(levelNoPref);
}
