/*
 * Holds on to the current haptics manager and looks it up again on a press if none is held.
 */
#include "foundation/audio/VibrateScript.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(VibrateScript, eng::Behaviour)
ENG_FIELDS(VibrateScript, vM)
ENG_METHODS(VibrateScript, Vibrate)

void VibrateScript::Start() { vM = VibrationManager::instance; }

void VibrateScript::Vibrate() {
  if (!vM) vM = VibrationManager::instance;
  if (vM) vM->ShopVibrate();
}
