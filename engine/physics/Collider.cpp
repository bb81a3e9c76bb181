/*
 * Ties a collider's enabled time to its PhysicsWorld record and answers body, bounds and ray
 * queries for that one collider. Bounds and rays use the shape that the derived class builds
 * through worldShape(), computed anew at each call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"

// The trigger flag is read by isTrigger(); scene files name it "isTrigger".
template <>
struct eng::reflect::Record<eng::Collider> {
  static constexpr bool defined = true;
  static constexpr std::string_view name = "Collider";
  static constexpr auto fields() { return std::make_tuple(MakeField("isTrigger", &eng::Collider::isTrigger_)); }
};

ENG_COMPONENT_NAMED(eng::Collider, eng::Behaviour, "Collider")
ENG_REGISTRATION_STEP([] { ::eng::detail::RegisterFields<eng::Collider>(); })

namespace eng {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object, so a body there wins over one on a parent. A
  // disabled body still counts; one being destroyed is passed over.
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->destroyPending()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return {};
  return worldShape().bounds();
}

bool Collider::Raycast(Ray ray, RaycastHit& hit, float maxDistance) const {
  if (!isActiveAndEnabled() || destroyPending()) return false;
  ShapeHit h;
  if (!RaycastShape(worldShape(), ray, maxDistance, h)) return false;
  // Written only after the shape test succeeds, so a miss leaves the caller's hit as it was.
  hit.collider = const_cast<Collider*>(this);
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return true;
}

Collider::~Collider() {
  // Teardown of a whole run deletes objects without OnDisable.
  if (proxy_ >= 0)
    if (auto* w = Runtime::Get().FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
// Tolerates a missing world, and a repeated removal does nothing because proxy_ is already -1.
void Collider::OnDisable() {
  if (auto* w = Runtime::Get().FindService<PhysicsWorld>()) w->RemoveCollider(this);
}

}  // namespace eng
