#pragma once
// How a bomb gate shows the hits it takes: a broken-disk object whose pieces
// appear one per hit, and a big-hit burst once enough pieces show. Both are
// placed under the gate at the local values given here.

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"

class BombRingVisualConfig : public eng::Asset {
 public:
  bool _enable = true;
  eng::Ref<eng::GameObject> _brokenDiskPrefab;
  eng::Vec3 _brokenDiskLocalPosition;
  eng::Vec3 _brokenDiskLocalRotation;  // Euler degrees
  eng::Vec3 _brokenDiskLocalScale{1, 1, 1};
  eng::Ref<eng::GameObject> _hitBigVfxPrefab;  // a particle template
  eng::Vec3 _hitBigVfxLocalPosition;
  eng::Vec3 _hitBigVfxLocalScale{1, 1, 1};

  bool Enable() const { return _enable; }
  eng::GameObject* BrokenDiskPrefab() const { return _brokenDiskPrefab.get(); }
  const eng::Vec3& BrokenDiskLocalPosition() const { return _brokenDiskLocalPosition; }
  const eng::Vec3& BrokenDiskLocalRotation() const { return _brokenDiskLocalRotation; }
  const eng::Vec3& BrokenDiskLocalScale() const { return _brokenDiskLocalScale; }
  eng::GameObject* HitBigVfxPrefab() const { return _hitBigVfxPrefab.get(); }
  const eng::Vec3& HitBigVfxLocalPosition() const { return _hitBigVfxLocalPosition; }
  const eng::Vec3& HitBigVfxLocalScale() const { return _hitBigVfxLocalScale; }
};
