/*
 * Turns a velocity into an impulse record and hands it to the camera rig, which plays it out over
 * time. The origin is fixed when it is raised and does not follow the object.
 */
#include "engine/camera/ImpulseSource.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT_NAMED(eng::ImpulseSource, eng::Behaviour, "ImpulseSource")
ENG_FIELDS(eng::ImpulseSource, amplitude, frequency, duration, dissipationDistance)

namespace eng {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void ImpulseSource::GenerateImpulse(Vec3 velocity) { GenerateImpulseAt(transform()->position(), velocity); }

void ImpulseSource::GenerateImpulseAt(Vec3 position, Vec3 velocity) {
  if (!Finite(position) || !Finite(velocity)) {
    Debug::LogWarning("ImpulseSource '" + name() + "': impulse position or velocity is not finite; skipped", this);
    return;
  }
  // Recorded before the check for zero strength, so an impulse that nothing can feel still counts.
  ++impulseCount_;
  lastPosition_ = position;
  lastVelocity_ = velocity;
  const float speed = velocity.magnitude();
  if (speed <= 0 || !(duration > 0)) return;  // nothing to feel
  Impulse i;
  i.origin = position;
  // Speed is above zero here. Velocity (3, 0, 4) with amplitude 2 gives direction (0.6, 0, 0.8)
  // and magnitude 10.
  i.direction = velocity / speed;
  i.magnitude = amplitude * speed;
  i.frequency = frequency;
  i.duration = duration;
  i.dissipationDistance = dissipationDistance;
  i.startTime = Time::timeAsDouble();
  CameraRig::Get().AddImpulse(i);
}

}  // namespace eng
