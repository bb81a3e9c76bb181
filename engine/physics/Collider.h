#pragma once
// Base of the collider components. A collider takes part in trigger contacts
// and queries while it is enabled and its object is active in the hierarchy;
// it registers with the PhysicsWorld service for exactly that time.

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/space/Bounds.h"
#include "engine/math/space/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Rigidbody;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool t) { isTrigger_ = t; }

  // The rigid body on this object or on its nearest ancestor, else nullptr.
  Rigidbody* attachedRigidbody() const;
  // World axis-aligned box around the shape; an empty box at the origin while
  // the collider is disabled or its object inactive.
  Bounds bounds() const;
  // Tests this collider alone, trigger or not. A ray starting inside the
  // shape does not hit it. False while disabled or inactive.
  bool Raycast(Ray ray, RaycastHit& hit, float maxDistance) const;

  // The shape placed by the transform as it stands now.
  virtual WorldShape worldShape() const = 0;

  // The collider's own shape settings (centre, size, radius...), so that a
  // placed shape kept from an earlier step can tell it is out of date.
  struct ShapeKey {
    float v[8] = {};
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct reflect::Record<Collider>;
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  int proxy_ = -1;  // the PhysicsWorld's record of it while registered
};

}  // namespace eng
