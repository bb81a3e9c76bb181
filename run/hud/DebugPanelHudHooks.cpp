// The debug panel's answers from the level HUD (devtools/DebugPanelHooks.h),
// set once at start: a count set from the panel replaces the HUD's shown
// copy, which the HUD saves again when the run ends.

#include <string>

#include "devtools/DebugPanelHooks.h"
#include "engine/core/reflect/Registration.h"
#include "engine/math/RtMath.h"
#include "foundation/RunPrefKeys.h"
#include "progression/economy/EconomyManager.h"
#include "run/hud/IngameUI.h"

namespace {

bool SetHudCash(int cash) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return false;
  hud->SavePrefs(std::string(RunPrefKeys::Cash), cash);
  return true;
}

bool SetHudBricks(int bricks) {
  const IngameUI* hud = IngameUI::Instance.get();
  EconomyManager* economy = hud ? hud->eM.get() : nullptr;
  if (!economy) return false;
  economy->AddBricks(eng::RtMath::SaturatingSub(bricks, economy->brickNoPref));  // shown, the store set already
  return true;
}

void SetDebugPanelHooks() {
  DebugPanelHooks::setHudCash = &SetHudCash;
  DebugPanelHooks::setHudBricks = &SetHudBricks;
}

}  // namespace

ENG_REGISTRATION_STEP(&SetDebugPanelHooks)
