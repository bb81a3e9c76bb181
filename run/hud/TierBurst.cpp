/*
 * Restarts an effect in one pass over its particle systems, waking an inactive object before its
 * system is stopped, cleared and played.
 */
#include "run/hud/TierBurst.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

bool TierBurst::Restart(eng::GameObject* effect) {
  if (!effect) return false;
  for (eng::ParticleSystem* ps : effect->GetComponentsInChildren<eng::ParticleSystem>(true)) {
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    ps->Stop(true, eng::StopBehavior::StopEmittingAndClear);
    ps->Play(true);
  }
  return true;
}
