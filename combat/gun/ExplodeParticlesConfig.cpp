/*
 * Registers the asset and its Entries for reflection, and looks entries up by gun number, giving
 * null outside the list.
 */
#include "combat/gun/ExplodeParticlesConfig.h"

#include "engine/scene/Reflection.h"

ENG_ASSET(ExplodeParticlesConfig, eng::Asset)
ENG_FIELDS(ExplodeParticlesConfig, Entries)

const ExplodeParticlesConfig::ExplodeEntry* ExplodeParticlesConfig::EntryAt(int gunNo) const {
  if (gunNo < 0 || gunNo >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[static_cast<std::size_t>(gunNo)];
}
