/*
 * Turns the tracked transform's position into a 0 to 1 share of the course. StartTracking fixes
 * the origin and direction, Tick measures against them and reports through OnProgressChanged, and
 * StopTracking resets without reporting.
 */
#include "run/hud/MidFlightProgressTracker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/scalar/Mathf.h"

void MidFlightProgressTracker::StartTracking(eng::Vec3 startPos, eng::GameObject* endTarget) {
  _startPos = startPos;
  const eng::Vec3 f = _trackingTarget ? _trackingTarget->forward() : eng::Vec3::forward;
  _startForward = f.magnitude() > 0.00001f ? f.normalized() : eng::Vec3::zero;
  _endTarget = endTarget;
  // Needs the start position and direction set above, since the fallback end is built from them.
  _endPos = EndPosition();
  _totalDistance = TotalDistanceNow();
  _progress = 0;
  IsActive = true;
  OnProgressChanged.Invoke(0);
}

eng::Vec3 MidFlightProgressTracker::EndPosition() const {
  if (_endTarget) return _endTarget->transform()->position();
  return _startPos + _startForward * FallbackDistance;
}

float MidFlightProgressTracker::DistanceTo(eng::Vec3 q) const {
  const float d = eng::Vec3::Dot(q - _startPos, _startForward);
  // With start at the origin facing +z, (3, 0, 4) gives 4, not 5. A zero projection falls back to
  // the straight-line distance.
  return d != 0 ? std::fabs(d) : (q - _startPos).magnitude();
}

float MidFlightProgressTracker::TotalDistanceNow() const {
  const float total = DistanceTo(_endPos);
  return total < 0.01f ? FallbackDistance : total;
}

void MidFlightProgressTracker::Tick() {
  if (!IsActive) return;
  // Read again each tick, so an end target that moves changes the total too.
  _endPos = EndPosition();
  _totalDistance = TotalDistanceNow();
  const float travelled = _trackingTarget ? DistanceTo(_trackingTarget->position()) : 0;
  _progress = _totalDistance <= 0 ? 0 : eng::Mathf::Clamp01(travelled / _totalDistance);
  OnProgressChanged.Invoke(_progress);
}

void MidFlightProgressTracker::StopTracking() {
  IsActive = false;
  _progress = 0;
}
