#pragma once
// How far the bomb stack has come along the course, 0 to 1: the distance
// from its starting point to the level's end part, measured along the
// direction the stack faced when tracking began, so sideways moves do not
// count. A plain object owned by the stack.

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

namespace eng {
class GameObject;
}

class MidFlightProgressTracker {
 public:
  explicit MidFlightProgressTracker(float fallbackDistance) : FallbackDistance(fallbackDistance) {}

  // The distance used when there is no end part, or it stands at the start.
  float FallbackDistance;
  bool IsActive = false;
  eng::Delegate<void(float)> OnProgressChanged;

  float Progress01() const { return _progress; }
  float TotalDistance() const { return _totalDistance; }

  void SetTrackingTarget(eng::Transform* target) { _trackingTarget = target; }
  void StartTracking(eng::Vec3 startPos, eng::GameObject* endTarget);
  void Tick();
  void StopTracking();

 private:
  eng::Vec3 EndPosition() const;
  // The distance along the course from the start to q.
  float DistanceTo(eng::Vec3 q) const;
  float TotalDistanceNow() const;

  eng::Ref<eng::Transform> _trackingTarget;
  eng::Ref<eng::GameObject> _endTarget;
  eng::Vec3 _startPos, _endPos, _startForward;
  float _totalDistance = 0;
  float _progress = 0;
};
