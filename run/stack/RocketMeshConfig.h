#pragma once
// Per bomb type, the meshes of its evolution variants and where its
// end-phase effect sits; one end-phase effect template for all types.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/MediaAssets.h"

class RocketMeshConfig : public eng::Asset {
 public:
  struct RocketMeshEntry {
    std::string _name;  // the bomb type's name (fire and green bombs are told by it)
    std::vector<eng::Ref<eng::Mesh>> _variants;
    eng::Vec3 _endPhaseVfxLocalPosition;
    eng::Vec3 _endPhaseVfxLocalEulerAngles;

    const std::string& Name() const { return _name; }
  };

  eng::Ref<eng::GameObject> _endPhaseVfxPrefab;
  std::vector<RocketMeshEntry> _entries;

  eng::GameObject* EndPhaseVfxPrefab() const { return _endPhaseVfxPrefab.get(); }
  const std::vector<RocketMeshEntry>& Entries() const { return _entries; }
  // None outside the list.
  const RocketMeshEntry* GetEntry(int bombNo) const;
  // The variant clamped into the entry's list; none without entry or variants.
  eng::Mesh* GetMesh(int bombNo, int variantNo) const;
  // Puts a fire bomb and a green bomb among the first two in the order the
  // flag asks for.
  void EnsureFirstTwoOrder(bool greenFirst);
  void SwapFirstTwoEntries();
};

ENG_RECORD(RocketMeshConfig::RocketMeshEntry, _name, _variants, _endPhaseVfxLocalPosition, _endPhaseVfxLocalEulerAngles)
