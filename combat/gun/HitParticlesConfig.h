#pragma once
// Per gun, the effect that plays where its bullets strike: the particle
// template, how far along z it is pushed and its uniform scale.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

class HitParticlesConfig : public eng::Asset {
 public:
  struct HitEntry {
    eng::Ref<eng::GameObject> ParticlePrefab;
    float ZOffset = 0;
    float Scale = 1;
  };

  std::vector<HitEntry> Entries;

  // None outside the list.
  const HitEntry* EntryAt(int gunNo) const;
};

ENG_RECORD(HitParticlesConfig::HitEntry, ParticlePrefab, ZOffset, Scale)
