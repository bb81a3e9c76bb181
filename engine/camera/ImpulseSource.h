#pragma once
// Raises camera impulses: a decaying oscillation of amplitude x |velocity|
// along the velocity, for `duration` seconds, felt by impulse listeners
// within `dissipationDistance` of where it was raised.

#include "engine/core/Behaviour.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class ImpulseSource : public Behaviour {
 public:
  float amplitude = 1;
  float frequency = 1;  // oscillations per second
  float duration = 0.2f;
  float dissipationDistance = 100;

  // At this object's position.
  void GenerateImpulse(Vec3 velocity);
  void GenerateImpulseAt(Vec3 position, Vec3 velocity);

  // What was raised, for tests.
  int impulseCount() const { return impulseCount_; }
  Vec3 lastPosition() const { return lastPosition_; }
  Vec3 lastVelocity() const { return lastVelocity_; }

 private:
  int impulseCount_ = 0;
  Vec3 lastPosition_, lastVelocity_;
};

}  // namespace eng
