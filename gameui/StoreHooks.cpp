// The store's answers from the play layer (shop/store/StoreHooks.h), set once at
// start with the game's types: the level HUD's cash and menu, the run's
// state and the currency bursts of a UI effect manager (the popup manager's
// when it carries that currency's emitter, else the scene's own).

#include "shop/store/StoreHooks.h"

#include <optional>
#include <string_view>
#include <utility>

#include "base/metamanager.h"
#include "engine/core/Object.h"
#include "engine/core/reflect/Registration.h"
#include "foundation/NamedComponent.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/CommonCanvas.h"
#include "gameui/Settingspanel.h"
#include "gameui/UIEffectManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

namespace {

std::optional<int> Cash() {
  if (const IngameUI* hud = IngameUI::Instance.get()) return hud->cashPref;
  return std::nullopt;
}

bool SpendCash(int amount) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return false;
  hud->ReduceCash(amount);
  return true;
}

bool RunStarted() {
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->isDone;
}

void SetMenuActive(bool on) {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return;
  if (on)
    gm->EnableAll();
  else
    gm->DisableAll();
}

bool AdsStarted() {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud && hud->AdsStartLevel < hud->GetDisplayLevelNo();
}

void MarkCrateFromWin() {
  if (IngameUI* hud = IngameUI::Instance.get()) hud->isFromWin = true;
}

Settingspanel* Settings() { return eng::Object::FindObjectOfType<Settingspanel>(); }

bool SettingsOpen() {
  const Settingspanel* settings = Settings();
  return settings && settings->isOpen;
}

void OpenSettings() {
  if (Settingspanel* settings = Settings()) settings->OpenSettingsPopUp();
}

void SetCurrencyLayout(bool hangar) {
  IngameUI* hud = IngameUI::Instance.get();
  CommonCanvas* common = hud ? hud->commonUI.get() : nullptr;
  if (!common) return;
  const metamanager* meta = hud->metaM.get();
  const bool baseEnabled = meta && meta->isbaseEnabled;
  if (hangar)
    common->SetHangarUI(baseEnabled);
  else
    common->SetDefaultUI(baseEnabled);
}

bool HoldsEmitter(const UIEffectManager& effects, StoreHooks::Currency currency) {
  switch (currency) {
    case StoreHooks::Currency::Cash: return static_cast<bool>(effects.cashParticle);
    case StoreHooks::Currency::Bricks: return static_cast<bool>(effects.brickParticle);
    case StoreHooks::Currency::SkipIts: return static_cast<bool>(effects.skipItsParticle);
  }
  return false;
}

// The burst player for `currency`: the popup manager's when it has that
// currency's emitter, else the first one in the loaded scenes that has it
// (a popup manager may carry only some
// emitters), else any at all, which credits the amount at once.
UIEffectManager* Effects(StoreHooks::Currency currency) {
  UIEffectManager* own = nullptr;
  if (PopupManager* popups = PopupManager::Live()) own = NamedComponent<UIEffectManager>(popups->uiEffectManager.get());
  if (own && HoldsEmitter(*own, currency)) return own;
  for (UIEffectManager* effects : eng::Object::FindObjectsOfType<UIEffectManager>())
    if (effects && HoldsEmitter(*effects, currency)) return effects;
  return own ? own : eng::Object::FindObjectOfType<UIEffectManager>();
}

bool PlayBurst(StoreHooks::Currency currency, int amount, int particles, eng::Vec3 from, eng::Transform* target,
               std::function<void()> done, std::string_view source) {
  UIEffectManager* effects = Effects(currency);
  if (!effects) return false;
  switch (currency) {
    case StoreHooks::Currency::Cash:
      effects->PlayCashParticle(amount, particles, from, target, std::move(done), source);
      break;
    case StoreHooks::Currency::Bricks:
      effects->PlayBrickParticle(amount, particles, from, target, std::move(done), source);
      break;
    case StoreHooks::Currency::SkipIts:
      effects->PlaySkipItsParticle(amount, particles, from, target, std::move(done), source);
      break;
  }
  return true;
}

void SetStoreHooks() {
  StoreHooks::cash = &Cash;
  StoreHooks::spendCash = &SpendCash;
  StoreHooks::runStarted = &RunStarted;
  StoreHooks::setMenuActive = &SetMenuActive;
  StoreHooks::adsStarted = &AdsStarted;
  StoreHooks::markCrateFromWin = &MarkCrateFromWin;
  StoreHooks::playBurst = &PlayBurst;
  StoreHooks::settingsOpen = &SettingsOpen;
  StoreHooks::openSettings = &OpenSettings;
  StoreHooks::setCurrencyLayout = &SetCurrencyLayout;
}

}  // namespace

ENG_REGISTRATION_STEP(&SetStoreHooks)
