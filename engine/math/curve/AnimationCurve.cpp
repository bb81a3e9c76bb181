/*
 * Keeps keyframes in time order and interpolates between the two that surround the requested time.
 * Both set_keys and AddKey preserve that order, which the binary searches in Evaluate and AddKey
 * depend on.
 */
#include "engine/math/curve/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // Stable, so keys sharing a time keep their given order; between other keys such a pair acts as
  // a jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN compares false with every key, so without the isnan test upper_bound would return end()
  // and be dereferenced below.
  if (t <= keys_.front().time || std::isnan(t)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; the segment is [k0, k1].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (!(dt > 0)) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  float h10 = s3 - 2.f * s2 + s;
  float h01 = -2.f * s3 + 3.f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s spans the whole segment, hence the factor dt.
  // Keys (0, 0) and (2, 10) with zero tangents at t = 0.5: s = 0.25, h01 = 0.15625, result 1.5625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe k) {
  if (!std::isfinite(k.time)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time, [](const Keyframe& a, float v) { return a.time < v; });
  if (it != keys_.end() && it->time == k.time) return -1;
  it = keys_.insert(it, k);
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

}  // namespace eng
