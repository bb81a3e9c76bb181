// The attack timers' and the opponent panel's answers from the play layer
// (base/attack/AttackHooks.h), set once at start with the game's types: the HUD's
// flags and panels, the armory's panels and the win panel's reward row.

#include "base/attack/AttackHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/reflect/Registration.h"
#include "engine/ui/Canvas.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/LevelRewards.h"
#include "run/gamemanager.h"
#include "run/hud/BattleWinPanel.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

namespace {

// An empty reference is skipped, so the callers need not check each panel.
void ShowRef(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

// The two HUD flags are cleared before any load; the armory, store and cash panels are hidden only
// when the load comes from the level screen.
void PrepareAttackLevelLoad(bool fromLevelScreen) {
  IngameUI::openShop = false;
  IngameUI::showAds = false;
  if (!fromLevelScreen) return;
  // The armory is reached through the HUD, so without a HUD or its armory there is nothing to hide
  // and the flags alone are reset.
  IngameUI* hud = IngameUI::Instance.get();
  ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr;
  if (!armory) return;
  ShowRef(armory->menuPanel, false);
  if (IapCanvas* store = armory->iapCanvas.get()) ShowRef(store->menuPanel, false);
  ShowRef(armory->cashPanel, false);
}

// The result tells the caller whether a loading panel was really switched on; it is false when the
// HUD or its panel is absent.
bool ShowHudLoadingPanel() {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud || !hud->loadingPanel) return false;
  hud->loadingPanel->SetActive(true);
  return true;
}

// The skip ticket position is updated even when there is no win panel; the reward rows follow only
// if both the panel and its rows exist.
void ShowBaseAttacked() {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  hud->UpdateSkipItsPos(false);
  if (BattleWinPanel* panel = hud->battleWinPanel.get())
    if (LevelRewards* rows = panel->levelRewards.get()) rows->BaseAttacked();
}

// Does nothing once the game manager reports canStart. With no game manager the interface is still
// restored.
void RestorePreRunInterface() {
  if (const gamemanager* game = gamemanager::Instance.get(); game && game->canStart) return;
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  // The HUD object and its canvas are switched on first, because a panel beneath an inactive
  // object would stay invisible whatever its own state.
  hud->gameObject()->SetActive(true);
  if (eng::Canvas* canvas = hud->cS.get()) {
    canvas->gameObject()->SetActive(true);
    canvas->set_enabled(true);
  }
  ShowRef(hud->loadingPanel, false);
  ShowRef(hud->commonPanel, true);
  ShowRef(hud->menuPanel, true);
  ShowRef(hud->gameplayPanel, false);
}

void SetAttackHooks() {
  AttackHooks::prepareAttackLevelLoad = &PrepareAttackLevelLoad;
  AttackHooks::showHudLoadingPanel = &ShowHudLoadingPanel;
  AttackHooks::showBaseAttacked = &ShowBaseAttacked;
  AttackHooks::restorePreRunInterface = &RestorePreRunInterface;
}

}  // namespace

// Registers the step that fills the hook pointers, which lets the attack code call these functions
// without knowing the HUD or armory types.
ENG_REGISTRATION_STEP(&SetAttackHooks)
