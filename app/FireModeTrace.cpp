/*
 * Turns the state of the HUD's bar into one line of text per call and returns it only when it
 * differs from the line kept from the call before.
 */
#include "app/FireModeTrace.h"

#include "engine/core/text/Text.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"

namespace bombrun {

std::string FireModeTrace::Poll() {
  const IngameUI* hud = IngameUI::Instance.get();
  const FireModeBarUI* bar = hud ? hud->_fireModeBar.get() : nullptr;
  if (!bar || !bar->IsShown()) {
    if (!shown_) return "";
    shown_ = false;
    // With the kept line gone, a bar that comes back reports again even at an unchanged percent,
    // stage and phase.
    last_.clear();
    return "fire-mode hidden";
  }
  shown_ = true;
  std::string line = "fire-mode percent=" + eng::text::Float(bar->LastRequestedPercent()) +
                     " stage=" + (bar->IsOnFireActive() ? "OnFire" : "Normal") +
                     " phase=" + (bar->IsBombPhase() ? "BombDrop" : "Flight");
  if (line == last_) return "";
  last_ = line;
  return line;
}

}  // namespace bombrun
