// The game's answers to foundation's hooks (foundation/GameHooks.h), set
// once at start with the game's types: the level hub, the HUD, the shop, the
// level loader and the destruction-phase switch for foundation; the HUD, its
// stack, the plane, the fuel bar and the armory store for the subsystems. Each is looked
// up when a hook is called.

#include <optional>
#include <string>

#include "combat/endphase/config/DestructionPhaseSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Registration.h"
#include "engine/math/scalar/RtMath.h"
#include "foundation/GameHooks.h"
#include "foundation/NamedComponent.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/audio/VibrationManager.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/EconomyManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/levelloader.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"

namespace {

// A level's tickets: the game manager's store and its two spend badges.
GameHooks::TicketWallet LevelWallet(gamemanager& gm) {
  // The wallet's functions hold Refs instead of the reference passed in, because the caller may
  // keep the wallet longer than the manager lives. Each function checks its Ref when it is called.
  eng::Ref<gamemanager> hub = &gm;
  eng::Ref<IapDataSaver> store = gm.iapData;
  GameHooks::TicketWallet wallet;
  // Needs both objects: the store must exist, but the answer comes from the game manager's own
  // check.
  wallet.hasTicket = [hub, store] { return store && hub && hub->HasSkipIts(); };
  wallet.spend = [store](const std::string& location) {
    if (IapDataSaver* s = store.get()) s->UseSkipIts(location);
  };
  wallet.playSpendBadge = [hub](eng::GameObject* marker, bool isCamera) {
    gamemanager* live = hub.get();
    if (!live) return;
    if (isCamera)
      live->PlayCameraSkipItsAnim(marker);
    else
      live->PlaySkipItsAnim(marker);
  };
  return wallet;
}

// The player base's tickets: the haptics manager's store and its badge.
GameHooks::TicketWallet BaseWallet(VibrationManager& vm) {
  eng::Ref<VibrationManager> hub = &vm;
  // Resolved once, when the wallet is built; without a store of this type hasTicket answers false
  // and spend does nothing.
  eng::Ref<IapDataSaver> store = NamedComponent<IapDataSaver>(vm.iapData.get());
  GameHooks::TicketWallet wallet;
  wallet.hasTicket = [store] { return store && store->CheckSkipIts(); };
  wallet.spend = [store](const std::string& location) {
    if (IapDataSaver* s = store.get()) s->UseSkipIts(location);
  };
  // The base has a single badge, so the camera flag is ignored.
  wallet.playSpendBadge = [hub](eng::GameObject* marker, bool) {
    if (VibrationManager* live = hub.get()) live->PlaySkipItsAnim(marker);
  };
  return wallet;
}

// The level's manager is asked first, so it wins if both exist. With neither there is no wallet,
// which the caller can tell apart from a wallet without tickets.
std::optional<GameHooks::TicketWallet> SceneTicketWallet() {
  if (gamemanager* gm = gamemanager::Instance.get()) return LevelWallet(*gm);
  if (VibrationManager* vm = VibrationManager::instance.get()) return BaseWallet(*vm);
  return std::nullopt;
}

// The caller passes the store as a plain Behaviour; null or one that yields no IapDataSaver counts
// as having no ticket.
bool StoreHasTicket(const eng::Behaviour* store) {
  const IapDataSaver* s = NamedComponent<IapDataSaver>(store);
  return s && s->CheckSkipIts();
}

// An empty result means no HUD, which keeps it distinct from level 0.
std::optional<int> HudLevelIndex() {
  if (const IngameUI* hud = IngameUI::Instance.get()) return hud->levelNoPref;
  return std::nullopt;
}

void OpenLootBox(int kind, bool fromShop) {
  if (IngameUI* hud = IngameUI::Instance.get()) hud->OpenLootBox(kind, fromShop);
}

void NoVideoNotice() {
  if (shopmanager* shop = shopmanager::Instance.get()) shop->NoAdsMenu();
}

void CameraShake(eng::Vec3 position) {
  if (gamemanager* gm = gamemanager::Instance.get()) gm->Shake(position);
}

// Without a game manager the result is empty, not a kind with all three flags false.
std::optional<GameHooks::LevelKind> LevelKind() {
  const gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return std::nullopt;
  return GameHooks::LevelKind{gm->isRocketGame, gm->isAttackGame, gm->isBaseLevel};
}

// Test and set in one call: the first caller gets true and raises the flag, and later callers get
// false until something else lowers it. No manager also gives false.
bool TakeBombSoundPause() {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm || gm->pauseBombSound) return false;
  gm->pauseBombSound = true;
  return true;
}

// The destruction switch is set even when no HUD exists; only the fire-mode refresh depends on
// one.
void SwitchesChanged(const GameHooks::SwitchValues& values) {
  DestructionPhaseSwitch::SetForceUseNewConfigs(values.fastDestruction);
  if (IngameUI* hud = IngameUI::Instance.get()) hud->RefreshFireModeFromFeatureFlags();
}

// The true argument includes inactive objects, so a loader that is switched off is found too.
eng::Behaviour* FindLevelLoader() { return eng::Object::FindObjectOfType<levelloader>(true); }

// Counterpart of FindLevelLoader, which hands the loader out as a Behaviour; the cast recovers its
// type, and a different component is ignored.
void LoadLevelScene(eng::Behaviour& loader) {
  if (auto* levels = dynamic_cast<levelloader*>(&loader)) levels->LoadScene();
}

eng::Behaviour* HudArmoryScreen() {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->armorUI.get() : nullptr;
}

// Null at any step, from a store of another type to a missing plane controller, ends in no call.
void RefreshStorePlane(eng::Behaviour& store) {
  auto* armory = dynamic_cast<ArmoryDataSaver*>(&store);
  if (planeCntrlr* flight = armory ? armory->_planeController.get() : nullptr) flight->SetPlane();
}

void SkipLevelEndAds() {
  if (IngameUI* hud = IngameUI::Instance.get()) hud->skipAds = true;
}

// activeInHierarchy also takes the parents into account: a panel switched on under an inactive
// parent counts as closed.
bool PlaneUpgradePanelOpen() {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud && hud->PlaneUpgradePanel && hud->PlaneUpgradePanel->activeInHierarchy();
}

void RecalculateStack() {
  if (IngameUI* hud = IngameUI::Instance.get())
    if (hud->rC) hud->rC->CalculateValues();
}

// Reaches the bar and the fuel manager through the HUD's stack and does nothing unless both are
// there, so the fuel is never reset without the bar showing it.
void RefillFuelBar() {
  IngameUI* hud = IngameUI::Instance.get();
  newrocketContrlr* stack = hud ? hud->rC.get() : nullptr;
  PlaneFuelBarUI* bar = stack ? stack->fuelBarUI.get() : nullptr;
  PlaneFuelManager* fuel = stack ? stack->planeFuelM.get() : nullptr;
  if (!bar || !fuel) return;
  // Init must come before the fill, since the fuel values passed to the bar are read after it. The
  // fill of 1 is passed as a fixed value, not computed from them.
  fuel->Init();
  bar->UpdateFill(1, fuel->CurrentFuel(), fuel->MaxFuel());
  bar->Pop();
}

eng::GameObject* LevelFuelBar() {
  const IngameUI* hud = IngameUI::Instance.get();
  const newrocketContrlr* stack = hud ? hud->rC.get() : nullptr;
  // The HUD's stack is preferred; the game manager's is used when the HUD, its stack or that
  // stack's bar is missing. A null result means neither route led to a bar.
  if (!stack || !stack->fuelBarUI)
    if (const gamemanager* gm = gamemanager::Instance.get()) stack = gm->rC.get();
  const PlaneFuelBarUI* bar = stack ? stack->fuelBarUI.get() : nullptr;
  return bar ? bar->gameObject() : nullptr;
}

// Goes through the HUD's SavePrefs with the cash key, so that one call covers the preference and
// the HUD's balance. False tells the caller that no HUD took the value.
bool SetHudCash(int cash) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return false;
  hud->SavePrefs(std::string(RunPrefKeys::Cash), cash);
  return true;
}

// Takes a target total, while AddBricks takes a change, so the difference is passed: a target of
// 120 with 100 held passes 20, a target of 80 passes -20. The subtraction saturates, so extreme
// values stop at the int limits instead of wrapping.
bool SetHudBricks(int bricks) {
  const IngameUI* hud = IngameUI::Instance.get();
  EconomyManager* economy = hud ? hud->eM.get() : nullptr;
  if (!economy) return false;
  // Shown; the stored count is the caller's.
  economy->AddBricks(eng::RtMath::SaturatingSub(bricks, economy->brickNoPref));
  return true;
}

// The hooks are plain assignments that replace an earlier answer, except switchesChanged, which is
// an event: this adds a listener beside those already there. Running this step twice could
// therefore subscribe SwitchesChanged twice.
void SetFoundationHooks() {
  GameHooks::sceneTicketWallet = &SceneTicketWallet;
  GameHooks::storeHasTicket = &StoreHasTicket;
  GameHooks::hudLevelIndex = &HudLevelIndex;
  GameHooks::openLootBox = &OpenLootBox;
  GameHooks::noVideoNotice = &NoVideoNotice;
  GameHooks::cameraShake = &CameraShake;
  GameHooks::levelKind = &LevelKind;
  GameHooks::takeBombSoundPause = &TakeBombSoundPause;
  GameHooks::switchesChanged += eng::BindStatic(&SwitchesChanged);
  // A pair that belongs together: the Behaviour found by the first function is what the second
  // expects to receive.
  GameHooks::sceneLoader = {&FindLevelLoader, &LoadLevelScene};
  GameHooks::levelIndex = &IngameUI::GetLevel;
  GameHooks::hudArmoryScreen = &HudArmoryScreen;
  GameHooks::refreshStorePlane = &RefreshStorePlane;
  GameHooks::skipLevelEndAds = &SkipLevelEndAds;
  GameHooks::planeUpgradePanelOpen = &PlaneUpgradePanelOpen;
  GameHooks::recalculateStack = &RecalculateStack;
  GameHooks::refillFuelBar = &RefillFuelBar;
  GameHooks::levelFuelBar = &LevelFuelBar;
  GameHooks::setHudCash = &SetHudCash;
  GameHooks::setHudBricks = &SetHudBricks;
}

}  // namespace

// Registers the function as a start-up step; nothing in this file calls it directly.
ENG_REGISTRATION_STEP(&SetFoundationHooks)
