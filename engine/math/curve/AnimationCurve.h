#pragma once
// A curve through keyframes, evaluated as cubic Hermite segments between
// neighbouring keys; before the first key it holds the first value, after the
// last key the last value.

#include <vector>

#include "engine/math/curve/Keyframe.h"

namespace eng {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // 0 for a curve without keys. An infinite tangent on either side of a
  // segment makes it a step holding the segment's first value.
  float Evaluate(float t) const;

  // Straight line: both keys carry the segment's slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // S-shaped: both keys have zero tangents.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order; returns the key's index, or -1 when a key already
  // has that exact time (the curve is unchanged) or the time is not finite.
  int AddKey(Keyframe k);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);  // out-of-range index: nothing happens
  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng
