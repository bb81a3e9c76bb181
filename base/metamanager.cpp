#include "base/metamanager.h"

#include <string>

#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/EconomyManager.h"
#include "run/hud/IngameUI.h"
#include "shop/IapCanvas.h"

ENG_COMPONENT(metamanager, eng::Behaviour)
ENG_FIELDS(metamanager, isbaseEnabled, isBaseDangerpref, attackedBaseNoPref, RepairBrickNoPref, prevBaseHealthpref,
           PlayerBaseHealthPref, shieldNoPref, levelNoPref, baseIndicator, baseButtonLockedAnim, eM, metaData, UI,
           revengeData, baseEnemyLoot)
ENG_METHODS(metamanager, LoadPlayerBaseLevel)

int metamanager::UnlockLevel() const {
  const MetaConfig* config = metaData.get();
  return config ? config->BaseUnlockLevel : MetaConfig().BaseUnlockLevel;
}

void metamanager::Awake() {
  shieldNoPref = eng::Prefs::GetInt("shieldNoPref", shieldNoPref);
  attackedBaseNoPref = eng::Prefs::GetInt("attackedBaseNoPref", attackedBaseNoPref);
  RepairBrickNoPref = eng::Prefs::GetInt("RepairBrickNoPref", RepairBrickNoPref);
  levelNoPref = StoredValues::PrefLevel(RunPrefKeys::LevelNo, levelNoPref, 0, StoredValues::kMaxLevelNo, "metamanager");
  isBaseDangerpref = eng::Prefs::GetInt("isBaseDangerpref", isBaseDangerpref);
  prevBaseHealthpref = eng::Prefs::GetInt(BasePrefKeys::PrevBaseHealth, prevBaseHealthpref);
  PlayerBaseHealthPref = eng::Prefs::GetInt(BasePrefKeys::PlayerBaseHealth, PlayerBaseHealthPref);
  if (levelNoPref + 1 >= UnlockLevel()) isbaseEnabled = true;
}

void metamanager::Start() {
  if (!UI) UI = IngameUI::Instance.get();
  if (levelNoPref + 1 >= UnlockLevel()) {
    canPressBaseButton = true;
    isbaseEnabled = true;
    CheckbaseIndicator(false);
  }
}

bool metamanager::CheckbaseIndicator(bool ForceLand) {
  (void)ForceLand;
  if (isBaseDangerpref != 0) return false;
  const bool attacked = attackedBaseNoPref != 0;
  if ((attacked ? RepairBrickNoPref : prevBaseHealthpref) == 0) return false;
  const int needed = attacked ? RepairBrickNoPref : prevBaseHealthpref - PlayerBaseHealthPref;
  const EconomyManager* economy = eM.get();
  if (!economy || economy->brickNoPref < needed) return false;
  if (eng::GameObject* indicator = baseIndicator.get()) indicator->SetActive(true);
  return true;
}

bool metamanager::CheckForceLandBase() {
  if (levelNoPref + 1 > UnlockLevel() && isBaseDangerpref == 1) return true;
  if (levelNoPref + 1 > UnlockLevel()) CheckbaseIndicator(false);
  return false;
}

bool metamanager::BaseCanBeEntered(const char* visit) {
  if (baseSceneReady) return true;
  eng::Debug::Log(std::string("Base visit skipped (") + visit +
                  "): the player base cannot be entered yet, the next level loads instead");
  return false;
}

void metamanager::ForceLandBase() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->enterBase(IngameUI::GetLevel(), shieldNoPref, 1, 1);
  eng::SceneManager::LoadSceneAsync(kBaseScene);
}

void metamanager::CallBaseEnterEvent() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->enterBase(IngameUI::GetLevel(), shieldNoPref, attackedBaseNoPref != 0 ? 1 : 0, 0);
}

void metamanager::ChechBaseUnlockedEnd() {
  if (levelNoPref + 2 == UnlockLevel()) hangerForceLand = true;
}

void metamanager::LoadPlayerBaseLevel() {
  if (!canPressBaseButton) {
    if (eng::GameObject* locked = baseButtonLockedAnim.get()) {
      locked->SetActive(true);
      if (auto* anim = locked->GetComponent<eng::Animator>()) anim->SetTrigger("Locked");
    }
    return;
  }
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  if (hud) {
    if (eng::GameObject* loading = hud->loadingPanel.get()) loading->SetActive(true);
    if (ArmoryUI* armory = hud->armorUI.get()) {
      if (eng::GameObject* cash = armory->cashPanel.get()) cash->SetActive(false);
      if (eng::GameObject* menu = armory->menuPanel.get()) menu->SetActive(false);
      if (IapCanvas* store = armory->iapCanvas.get())
        if (eng::GameObject* storeMenu = store->menuPanel.get()) storeMenu->SetActive(false);
    }
  }
  CallBaseEnterEvent();
  eng::SceneManager::LoadSceneAsync(kBaseScene);
}

void metamanager::SaveShield() {
  if (shieldNoPref <= 2) {
    shieldNoPref += 1;
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->MoneyTransaction(false, 1, shieldNoPref, "ShieldAttackLevel", "shield", "NO SHOP");
    eng::Prefs::SetInt("shieldNoPref", shieldNoPref);
    eng::Debug::Log("Shield Saving : " + std::to_string(shieldNoPref));
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const MetaDataSaver* store = revengeData.get();
    analytics->exitAttackLevel(levelNoPref, store ? store->metaData.AttackEntername : "",
                               store ? store->metaData.AttackRvEntrance : "", attackedBaseNoPref != 0 ? 1 : 0);
  }
}

namespace {
bool IsAttackLevelNow() {
  if (!GameHooks::levelKind) return false;
  const std::optional<GameHooks::LevelKind> kind = GameHooks::levelKind();
  return kind && kind->attack;
}
}  // namespace

bool metamanager::UnlockBaseLevel() {
  MetaDataSaver* saver = revengeData.get();
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  if (levelNoPref + 1 != UnlockLevel() || IsAttackLevelNow() || !saver || saver->metaData.baseUnlocked) return false;
  if (EconomyManager* economy = eM.get()) economy->RewardBrick();
  saver->metaData.baseUnlocked = true;
  saver->SaveGame();
  eng::Prefs::SetInt("isShowBaseTutorial", 1);
  eng::Ref<metamanager> self = this;
  eng::tw::DelayedCall(3.f, [self] {
    if (metamanager* m = self.get()) m->LoadPlayerBaseLevel();
  });
  if (ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr) {
    if (armory->menuPanel) armory->menuPanel->SetActive(false);
    if (armory->iapCanvas && armory->iapCanvas->menuPanel) armory->iapCanvas->menuPanel->SetActive(false);
  }
  if (hud && hud->menuPanel) hud->menuPanel->SetActive(false);
  return true;
}

void metamanager::EnableCashObj(bool isDisable, bool isHangarFront) {
  (void)isDisable;
  if (IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) hud->UpdateSkipItsPos(isHangarFront);
}
