#pragma once
// A mesh collider, approximated by the box of its mesh: the Mesh asset named
// by `meshName` (its `size`, centred on the object), or a unit box when the
// name is empty or names no mesh (then a warning is logged once).

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MediaAssets.h"

namespace eng {

class MeshCollider final : public Collider {
 public:
  std::string meshName;

  WorldShape worldShape() const override;
  ShapeKey shapeKey() const override;

 private:
  Vec3 MeshSize() const;
  mutable std::string resolvedName_;
  mutable bool resolved_ = false;
  mutable Ref<Mesh> mesh_;
};

}  // namespace eng
