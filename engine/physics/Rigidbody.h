#pragma once
// A rigid body. Kinematic bodies are moved only by their transforms; dynamic
// bodies are integrated by the PhysicsWorld once per physics step: gravity,
// the forces and impulses added since the last step, drag, then position and
// rotation. Forces added to a kinematic body are ignored.
//
// Simplifications: the centre of mass is the transform's position, the
// inertia is `mass` about every axis, and dynamic bodies collide with nothing
// but the optional ground plane of the PhysicsWorld.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Moves on whenever a rigid body is made, so that colliders that keep the
  // body they belong to know when to look again.
  static std::uint64_t madeCount() { return made_; }

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  Vec3 velocity;
  Vec3 angularVelocity;  // radians per second
  float maxAngularVelocity = 7;

  void AddForce(Vec3 f, ForceMode m = ForceMode::Force);
  void AddTorque(Vec3 t, ForceMode m = ForceMode::Force);
  // Pushes the body away from `pos` moved down by `upwardsModifier`, with
  // force * (1 - d / radius) at distance d from `pos` (nothing beyond
  // `radius`; the full force when `radius` is 0).
  void AddExplosionForce(float force, Vec3 pos, float radius, float upwardsModifier = 0,
                         ForceMode m = ForceMode::Force);

  // Applies one physics step of `dt` seconds (called by the PhysicsWorld).
  void Integrate(float dt, Vec3 gravity);
  // Forgets the forces and impulses added since the last step.
  void ClearPending();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  static inline std::uint64_t made_ = 0;
  bool registered_ = false;
  float SafeMass() const;
  // Per step: accelerations (scaled by dt at the step) and velocity changes.
  Vec3 pendingAcceleration_, pendingVelocityChange_;
  Vec3 pendingAngularAcceleration_, pendingAngularVelocityChange_;
};

}  // namespace eng

ENG_ENUM(eng::ForceMode, Force, Acceleration, Impulse, VelocityChange)
