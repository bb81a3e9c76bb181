/*
 * Gathers pushes between physics steps and turns them into motion once per step. AddForce,
 * AddTorque and AddExplosionForce add to pending sums without touching the velocities; Integrate
 * folds those sums in, empties them, damps and limits the result, then moves the transform.
 * Several pushes in one step therefore add up, and none shows before the next Integrate. Enabling
 * the component enters it in the PhysicsWorld, disabling takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/space/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::Rigidbody, eng::Behaviour, "Rigidbody")
ENG_FIELDS(eng::Rigidbody, isKinematic, useGravity, mass, drag, angularDrag, velocity, angularVelocity,
           maxAngularVelocity)

namespace eng {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float kRadToDeg = 57.29577951308232f;

// Splits a push into the part scaled by the step (Force, Acceleration) and
// the part applied whole (Impulse, VelocityChange).
void Accumulate(Vec3 v, ForceMode m, float massOrInertia, Vec3& perSecond, Vec3& whole) {
  // With mass 2 and a step of 0.02 s, a push of 10 changes the velocity by 0.1 as Force (10 / 2 *
  // 0.02) but by 5 as Impulse.
  switch (m) {
    case ForceMode::Force: perSecond += v / massOrInertia; break;
    case ForceMode::Acceleration: perSecond += v; break;
    case ForceMode::Impulse: whole += v / massOrInertia; break;
    case ForceMode::VelocityChange: whole += v; break;
  }
}

}  // namespace

Rigidbody::Rigidbody() { ++made_; }

Rigidbody::~Rigidbody() {
  // Teardown of a whole run deletes objects without OnDisable.
  if (registered_)
    if (auto* w = Runtime::Get().FindService<PhysicsWorld>()) w->RemoveBody(this);
}

// A zero, negative or NaN mass yields the floor, so Accumulate never divides by zero.
float Rigidbody::SafeMass() const { return mass > 1e-7f ? mass : 1e-7f; }

void Rigidbody::AddForce(Vec3 f, ForceMode m) {
  // One NaN or infinite term would spoil the whole pending sum, and with it the other pushes of
  // the step.
  if (!Finite(f)) {
    Debug::LogWarning("Rigidbody.AddForce: force is not finite; ignored", gameObject());
    return;
  }
  if (isKinematic) return;
  Accumulate(f, m, SafeMass(), pendingAcceleration_, pendingVelocityChange_);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode m) {
  if (!Finite(t)) {
    Debug::LogWarning("Rigidbody.AddTorque: torque is not finite; ignored", gameObject());
    return;
  }
  if (isKinematic) return;
  Accumulate(t, m, SafeMass(), pendingAngularAcceleration_, pendingAngularVelocityChange_);
}

void Rigidbody::AddExplosionForce(float force, Vec3 pos, float radius, float upwardsModifier, ForceMode m) {
  if (!std::isfinite(force) || !Finite(pos) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    Debug::LogWarning("Rigidbody.AddExplosionForce: arguments are not finite; ignored", gameObject());
    return;
  }
  if (isKinematic) return;
  const Vec3 centre = transform()->position();
  const float d = Vec3::Distance(centre, pos);
  float magnitude = force;
  if (radius > 0) {
    if (d > radius) return;
    // Force 100 with radius 4 gives 75 at distance 1 and fades to 0 at the rim.
    magnitude = force * (1 - d / radius);
  }
  const Vec3 from = pos - Vec3::up * upwardsModifier;
  const Vec3 dir = (centre - from).normalized();
  if (dir.sqrMagnitude() == 0) return;
  AddForce(dir * magnitude, m);
}

void Rigidbody::ClearPending() {
  pendingAcceleration_ = pendingVelocityChange_ = Vec3::zero;
  pendingAngularAcceleration_ = pendingAngularVelocityChange_ = Vec3::zero;
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
  if (isKinematic) {
    // Drops pushes gathered while the body was still dynamic, so they don't fire if it becomes
    // dynamic again.
    ClearPending();
    return;
  }
  if (useGravity) velocity += gravity * dt;
  velocity += pendingAcceleration_ * dt + pendingVelocityChange_;
  angularVelocity += pendingAngularAcceleration_ * dt + pendingAngularVelocityChange_;
  ClearPending();
  // Drag also damps this step's pushes. Drag 2 at 0.02 s keeps 0.96 of the speed; above 50 the
  // factor would turn negative and reverse the motion, hence the floor at 0.
  velocity *= std::fmax(0.f, 1 - drag * dt);
  angularVelocity *= std::fmax(0.f, 1 - angularDrag * dt);
  if (maxAngularVelocity >= 0 && angularVelocity.magnitude() > maxAngularVelocity)
    angularVelocity = angularVelocity.normalized() * maxAngularVelocity;
  if (!Finite(velocity) || !Finite(angularVelocity)) {
    Debug::LogWarning("Rigidbody: velocity is not finite; reset to zero", gameObject());
    velocity = angularVelocity = Vec3::zero;
  }

  Transform* t = transform();
  // Moves by the velocity just updated, not the one the step began with.
  t->set_position(t->position() + velocity * dt);
  const float w = angularVelocity.magnitude();
  if (w > 0) t->set_rotation(Quat::Normalize(Quat::AngleAxis(w * dt * kRadToDeg, angularVelocity / w) * t->rotation()));
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() {
  if (auto* w = Runtime::Get().FindService<PhysicsWorld>()) w->RemoveBody(this);
}

}  // namespace eng
