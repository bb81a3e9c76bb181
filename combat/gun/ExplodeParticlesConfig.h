#pragma once
// Per gun, the explosion that plays where its bullets destroy a target: the
// particle template and its uniform scale.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

class ExplodeParticlesConfig : public eng::Asset {
 public:
  struct ExplodeEntry {
    eng::Ref<eng::GameObject> ParticlePrefab;
    float Scale = 1;
  };

  std::vector<ExplodeEntry> Entries;

  // None outside the list.
  const ExplodeEntry* EntryAt(int gunNo) const;
};

ENG_RECORD(ExplodeParticlesConfig::ExplodeEntry, ParticlePrefab, Scale)
