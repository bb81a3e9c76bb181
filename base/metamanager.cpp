/*
 * Decides in the menu and levels whether the player's base is open, in danger or worth a visit,
 * and leads the player there. Awake loads the stored counters, then Start calls CheckBaseLevel,
 * which opens the base button, refreshes the shield icons and warnings and may run the one-time
 * unlock. The later checks work on those loaded fields, so they rely on Awake having run. Changes
 * made here to the danger flag, tutorial flag and shield count go to both the field and the
 * preferences, while the unlock itself is kept in the MetaDataSaver store.
 */
#include "base/metamanager.h"

#include <string>

#include "base/MetaConfig.h"
#include "base/MetaDataSaver.h"
#include "base/attack/OponnentManager.h"
#include "base/attack/TimeCalculater.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Renderer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextMesh.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/EconomyManager.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

ENG_COMPONENT(metamanager, eng::Behaviour)
ENG_FIELDS(metamanager, isbaseEnabled, isBaseDangerpref, attackedBaseNoPref, RepairBrickNoPref, prevBaseHealthpref,
           PlayerBaseHealthPref, shieldNoPref, levelNoPref, baseIndicator, baseButtonLockedAnim, eM, metaData, UI,
           revengeData, baseEnemyLoot, LockedBase, UnlockedBase, shieldsUI, dangerBaseAnim, baseUnlockedPanel,
           basePopEffect, brickUIObj, enemyUIName, MenuRevengeText, newwinRevengeText, newwinRevengeText1,
           baseEnemyName, baseFlagSprite, opM, baseTimer)
ENG_METHODS(metamanager, LoadPlayerBaseLevel, LoadBaseLevel, EnableBaseDanger, CheckBaseDanger)

int metamanager::UnlockLevel() const {
  // Without a config asset the level comes from a default-built MetaConfig.
  const MetaConfig* config = metaData.get();
  return config ? config->BaseUnlockLevel : MetaConfig().BaseUnlockLevel;
}

namespace {
bool InAttackLevel();
}

void metamanager::Awake() {
  // The field's current value is the default, so it stays in force when nothing is stored.
  shieldNoPref = eng::Prefs::GetInt("shieldNoPref", shieldNoPref);
  attackedBaseNoPref = eng::Prefs::GetInt("attackedBaseNoPref", attackedBaseNoPref);
  RepairBrickNoPref = eng::Prefs::GetInt("RepairBrickNoPref", RepairBrickNoPref);
  levelNoPref = StoredValues::PrefLevel(RunPrefKeys::LevelNo, levelNoPref, 0, StoredValues::kMaxLevelNo, "metamanager");
  isBaseDangerpref = eng::Prefs::GetInt("isBaseDangerpref", isBaseDangerpref);
  prevBaseHealthpref = eng::Prefs::GetInt(BasePrefKeys::PrevBaseHealth, prevBaseHealthpref);
  PlayerBaseHealthPref = eng::Prefs::GetInt(BasePrefKeys::PlayerBaseHealth, PlayerBaseHealthPref);
  isShowBaseTutorial = eng::Prefs::GetInt("isShowBaseTutorial", 0);
  // levelNoPref counts from 0: with an unlock level of 5 the base opens at a stored 4.
  if (levelNoPref + 1 >= UnlockLevel()) isbaseEnabled = true;
  if (const MetaConfig* config = metaData.get()) {
    names = config->enemyNames;
    flagSprite = config->enemyFlags;
  }
}

void metamanager::LateUpdate() {
  if (!UpgradeStatsManager::IsFeatureEnabled() || !baseUnlockedPanel || !GameHooks::levelFuelBar) return;
  eng::GameObject* bar = GameHooks::levelFuelBar();
  if (!bar) return;
  if (baseUnlockedPanel->activeInHierarchy()) {
    // Remembers that the panel was open, so the branch below turns the bar on once after closing
    // instead of in every frame.
    _shouldRestoreFuelBarAfterBaseUnlock = true;
    if (bar->activeSelf()) bar->SetActive(false);
  } else if (_shouldRestoreFuelBarAfterBaseUnlock) {
    _shouldRestoreFuelBarAfterBaseUnlock = false;
    bar->SetActive(true);
  }
}

void metamanager::Start() {
  if (!UI) UI = IngameUI::Instance.get();
  if (InAttackLevel()) SetEnemyAvatar();
  CheckBaseLevel();
}

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
bool InAttackLevel() {
  if (!GameHooks::levelKind) return false;
  const auto kind = GameHooks::levelKind();
  return kind && kind->attack;
}
}  // namespace

void metamanager::CheckBaseLevel() {
  if (levelNoPref + 1 < UnlockLevel()) return;
  canPressBaseButton = true;
  Show(LockedBase, false);
  Show(UnlockedBase, true);
  isbaseEnabled = true;
  // With shieldNoPref at 2, icons 0 and 1 show and the rest are hidden.
  for (std::size_t i = 0; i < shieldsUI.size(); ++i) Show(shieldsUI[i], static_cast<int>(i) < shieldNoPref);
  // Danger is looked at before the indicator; while it is set, CheckbaseIndicator returns early
  // and leaves the indicator hidden.
  CheckBaseDanger();
  CheckbaseIndicator(false);
  if (!hangerForceLand) UnlockBaseLevel();
}

// Tells whether the unlock is due without carrying it out; unlike UnlockBaseLevel it does not look
// at the level kind.
bool metamanager::CheckBaseLevelEnabled() const {
  const MetaDataSaver* store = revengeData.get();
  return levelNoPref + 1 == UnlockLevel() && store && !store->metaData.baseUnlocked;
}

// Returns true only when this call performed the unlock.
bool metamanager::UnlockBaseLevel() {
  MetaDataSaver* store = revengeData.get();
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  // The level must match exactly. A player already past it gets the open button from
  // CheckBaseLevel, but neither the panel nor the brick reward.
  if (levelNoPref + 1 != UnlockLevel() || InAttackLevel() || !store || store->metaData.baseUnlocked) return false;
  Show(basePopEffect, true);
  Show(baseUnlockedPanel, true);
  if (EconomyManager* economy = eM.get()) economy->RewardBrick();
  // Saved in the same call as the reward, so a later call stops at the check above and does not
  // reward twice.
  store->metaData.baseUnlocked = true;
  store->SaveGame();
  isShowBaseTutorial = 1;
  eng::Prefs::SetInt("isShowBaseTutorial", 1);
  // The method is named by a string, which has to change along with LoadBaseLevel. The delay
  // leaves the unlocked panel on screen first.
  Invoke("LoadBaseLevel", 3);
  if (hud) {
    if (ArmoryUI* armory = hud->armorUI.get()) {
      if (eng::GameObject* menu = armory->menuPanel.get()) menu->SetActive(false);
      if (IapCanvas* storeCanvas = armory->iapCanvas.get())
        if (eng::GameObject* storeMenu = storeCanvas->menuPanel.get()) storeMenu->SetActive(false);
    }
    Show(hud->menuPanel, false);
    Show(hud->commonPanel, false);
  }
  return true;
}

// Records the danger without touching the screen; CheckBaseDanger shows it.
void metamanager::EnableBaseDanger() {
  isBaseDangerpref = 1;
  eng::Prefs::SetInt("isBaseDangerpref", 1);
}

void metamanager::CheckBaseDanger() {
  if (isBaseDangerpref != 1) return;
  Show(dangerBaseAnim, true);
  // The danger animation takes the place of the indicator.
  Show(baseIndicator, false);
}

void metamanager::EnableSecoundCurrecny() {
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  if (InAttackLevel()) return;
  Show(brickUIObj, true);
  if (hud) hud->UpdateSkipItsPos(false);
}

// Shows the indicator when the bricks in hand cover the work waiting at the base, and returns
// whether it did. A false result leaves the indicator as it was.
bool metamanager::CheckbaseIndicator(bool ForceLand) {
  (void)ForceLand;
  if (isBaseDangerpref != 0) return false;
  const bool attacked = attackedBaseNoPref != 0;
  // A zero here means there is no amount to compare with, so no visit is suggested.
  if ((attacked ? RepairBrickNoPref : prevBaseHealthpref) == 0) return false;
  // After an attack the repair cost counts. Otherwise it is the health still to build: 100 - 60
  // asks for 40 bricks, and exactly 40 is enough.
  const int needed = attacked ? RepairBrickNoPref : prevBaseHealthpref - PlayerBaseHealthPref;
  const EconomyManager* economy = eM.get();
  if (!economy || economy->brickNoPref < needed) return false;
  if (eng::GameObject* indicator = baseIndicator.get()) indicator->SetActive(true);
  return true;
}

bool metamanager::CheckForceLandBase() {
  // Strictly past the unlock level, so the unlock level itself never forces a visit. Without
  // danger the call refreshes the indicator and returns false.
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
  // The last two arguments are fixed at 1 here, whereas CallBaseEnterEvent passes the attacked
  // state and 0.
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->enterBase(IngameUI::GetLevel(), shieldNoPref, 1, 1);
  eng::SceneManager::LoadSceneAsync(kBaseScene);
}

void metamanager::CallBaseEnterEvent() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->enterBase(IngameUI::GetLevel(), shieldNoPref, attackedBaseNoPref != 0 ? 1 : 0, 0);
}

void metamanager::ChechBaseUnlockedEnd() {
  // True one level before the unlock: with an unlock level of 5, at a stored 3. The flag then
  // makes CheckBaseLevel skip UnlockBaseLevel.
  if (levelNoPref + 2 == UnlockLevel()) hangerForceLand = true;
}

void metamanager::LoadPlayerBaseLevel() {
  // CheckBaseLevel sets this flag; until then a press just plays the locked animation and loads
  // nothing.
  if (!canPressBaseButton) {
    if (eng::GameObject* locked = baseButtonLockedAnim.get()) {
      locked->SetActive(true);
      if (auto* anim = locked->GetComponent<eng::Animator>()) anim->SetTrigger("Locked");
    }
    return;
  }
  IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
  if (hud) {
    // The loading panel goes up and the menus go down before the load is requested, since an
    // asynchronous load lets the current scene keep running for a while.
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
  // Caps the count at 3: a stored 2 becomes 3 and is saved, while 3 stays and sends no shield
  // transaction.
  if (shieldNoPref <= 2) {
    shieldNoPref += 1;
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->MoneyTransaction(false, 1, shieldNoPref, "ShieldAttackLevel", "shield", "NO SHOP");
    eng::Prefs::SetInt("shieldNoPref", shieldNoPref);
    eng::Debug::Log("Shield Saving : " + std::to_string(shieldNoPref));
  }
  // Outside the cap check, so leaving the attack level is reported even when no shield was added;
  // a missing store gives empty names.
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const MetaDataSaver* store = revengeData.get();
    analytics->exitAttackLevel(levelNoPref, store ? store->metaData.AttackEntername : "",
                               store ? store->metaData.AttackRvEntrance : "", attackedBaseNoPref != 0 ? 1 : 0);
  }
}

void metamanager::EnableCashObj(bool isDisable, bool isHangarFront) {
  (void)isDisable;
  // Of the two arguments just isHangarFront has an effect, as the position choice handed to the
  // HUD.
  if (IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) hud->UpdateSkipItsPos(isHangarFront);
}
