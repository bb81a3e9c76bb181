#pragma once
// A trail behind a moving object: the points it passed within the last `time`
// seconds. Drawing only; the points are kept so a renderer can draw them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class TrailRenderer : public Behaviour {
 public:
  float time = 5;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Simulate(double now);

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace eng
