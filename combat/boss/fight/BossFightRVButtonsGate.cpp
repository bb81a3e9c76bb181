/*
 * Every enable reads the switch anew and gives the two buttons opposite states.
 */
#include "combat/boss/fight/BossFightRVButtonsGate.h"

#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(BossFightRVButtonsGate, eng::Behaviour)
ENG_FIELDS(BossFightRVButtonsGate, _rVButtonGameObj, _noRVButtonGameObj)

void BossFightRVButtonsGate::OnEnable() {
  const ABmanager* ab = ABmanager::Instance.get();
  // Without an ABmanager this is false, so the button with the video is shown.
  const bool free = ab && ab->bossFightNoRV();
  if (_noRVButtonGameObj) _noRVButtonGameObj->SetActive(free);
  if (_rVButtonGameObj) _rVButtonGameObj->SetActive(!free);
}
