/*
 * Looks up bomb meshes by list index and can reorder the first two entries, which changes what
 * indices 0 and 1 return. GetMesh goes through GetEntry, so a bad bomb number yields null, while a
 * bad variant number is clamped.
 */
#include "run/stack/RocketMeshConfig.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Reflection.h"
#include "foundation/switches/GreenBombFeature.h"

ENG_ASSET(RocketMeshConfig, eng::Asset)
ENG_FIELDS(RocketMeshConfig, _endPhaseVfxPrefab, _entries)

const RocketMeshConfig::RocketMeshEntry* RocketMeshConfig::GetEntry(int bombNo) const {
  if (bombNo < 0 || bombNo >= static_cast<int>(_entries.size())) return nullptr;
  return &_entries[static_cast<std::size_t>(bombNo)];
}

eng::Mesh* RocketMeshConfig::GetMesh(int bombNo, int variantNo) const {
  const RocketMeshEntry* e = GetEntry(bombNo);
  if (!e || e->_variants.empty()) return nullptr;
  const int last = static_cast<int>(e->_variants.size()) - 1;
  // With three variants, 5 gives index 2 and -1 gives index 0; the empty check above keeps last
  // from being negative.
  return e->_variants[static_cast<std::size_t>(std::clamp(variantNo, 0, last))].get();
}

void RocketMeshConfig::EnsureFirstTwoOrder(bool greenFirst) {
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<RocketMeshEntry>>(
      &_entries, greenFirst, [](const RocketMeshEntry& e) { return e._name; });
}

void RocketMeshConfig::SwapFirstTwoEntries() {
  if (_entries.size() >= 2) std::swap(_entries[0], _entries[1]);
}
