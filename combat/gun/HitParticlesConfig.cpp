/*
 * Exposes the Entries list to reflection and finds a gun's entry by index, with null for any other
 * number.
 */
#include "combat/gun/HitParticlesConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(HitParticlesConfig, eng::Asset)
ENG_FIELDS(HitParticlesConfig, Entries)

const HitParticlesConfig::HitEntry* HitParticlesConfig::EntryAt(int gunNo) const {
  if (gunNo < 0 || gunNo >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[static_cast<std::size_t>(gunNo)];
}
