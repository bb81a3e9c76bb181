// The world shapes of the collider types, and their registration.
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::BoxCollider, eng::Collider, "BoxCollider")
ENG_FIELDS(eng::BoxCollider, center, size)
ENG_COMPONENT_NAMED(eng::SphereCollider, eng::Collider, "SphereCollider")
ENG_FIELDS(eng::SphereCollider, center, radius)
ENG_COMPONENT_NAMED(eng::CapsuleCollider, eng::Collider, "CapsuleCollider")
ENG_FIELDS(eng::CapsuleCollider, center, radius, height, direction)
ENG_COMPONENT_NAMED(eng::MeshCollider, eng::Collider, "MeshCollider")
ENG_FIELDS(eng::MeshCollider, meshName)

namespace eng {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vec3 v) { return std::fmax(v.x, std::fmax(v.y, v.z)); }

// The axes come from the rotation alone and keep unit length; scale goes into the half size. Abs
// keeps that positive under mirroring: size (2, 1, 1) at scale (-3, 1, 1) gives (3, 0.5, 0.5).
WorldShape PlaceBox(const Transform* t, Vec3 localCenter, Vec3 localSize) {
  const Quat q = t->rotation();
  const Vec3 axes[3] = {q * Vec3::right, q * Vec3::up, q * Vec3::forward};
  return WorldShape::Box(t->TransformPoint(localCenter), axes, Abs(Vec3::Scale(localSize, t->lossyScale())) * 0.5f);
}

}  // namespace

WorldShape BoxCollider::worldShape() const { return PlaceBox(transform(), center, size); }
// Holds each setting worldShape reads apart from the transform; one left out could change while
// the PhysicsWorld kept the old placed shape.
Collider::ShapeKey BoxCollider::shapeKey() const { return {{center.x, center.y, center.z, size.x, size.y, size.z}}; }

Collider::ShapeKey SphereCollider::shapeKey() const { return {{center.x, center.y, center.z, radius}}; }

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
}

WorldShape SphereCollider::worldShape() const {
  const Transform* t = transform();
  // Uneven scale still gives a sphere: radius 0.5 at scale (1, -4, 2) becomes 2.
  return WorldShape::Sphere(t->TransformPoint(center), std::fabs(radius) * MaxComponent(Abs(t->lossyScale())));
}

WorldShape CapsuleCollider::worldShape() const {
  const Transform* t = transform();
  // A direction outside 0 to 2 falls back to the y axis.
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const Vec3 s = Abs(t->lossyScale());
  const float r = std::fabs(radius) * std::fmax(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // Height spans the whole capsule, caps included, and is raised to 2r if shorter, which leaves a
  // sphere. Height 2, radius 0.5 along y at scale (1, 3, 2) gives r = 1 and half = 3, so the
  // segment ends lie 2 from the centre.
  const float half = std::fmax(std::fabs(height) * s[axis] * 0.5f, r);
  Vec3 localAxis;
  localAxis[axis] = 1;
  const Vec3 a = (t->rotation() * localAxis) * (half - r);
  const Vec3 c = t->TransformPoint(center);
  return WorldShape::Capsule(c - a, c + a, r);
}

Vec3 MeshCollider::MeshSize() const {
  // Looks the mesh up once per name. A failed load counts as resolved too, so a missing mesh warns
  // once instead of at each call.
  if (!resolved_ || resolvedName_ != meshName) {
    resolved_ = true;
    resolvedName_ = meshName;
    mesh_ = nullptr;
    if (!meshName.empty()) {
      std::vector<std::string> errors;
      // An asset of another type casts to null and gets the same unit box as a missing one.
      mesh_ = dynamic_cast<Mesh*>(AssetDatabase::Get().Load(meshName, &errors));
      if (!mesh_) Debug::LogWarning("MeshCollider: no mesh '" + meshName + "'; using a unit box", gameObject());
    }
  }
  return mesh_ ? mesh_->size : Vec3::one;
}

WorldShape MeshCollider::worldShape() const { return PlaceBox(transform(), Vec3::zero, MeshSize()); }
Collider::ShapeKey MeshCollider::shapeKey() const {
  // Keyed by the resolved size, not the name: switching to a mesh of equal size leaves the key,
  // and so the placed box, unchanged.
  const Vec3 s = MeshSize();
  return {{s.x, s.y, s.z}};
}

}  // namespace eng
