/*
 * Computes scalar interpolation, wrapping, damping and rounding without keeping state; the
 * velocity used by SmoothDamp belongs to the caller, who passes it back on the next step. Bounded
 * interpolation goes through Clamp01, while the angle and ping-pong helpers reduce their input
 * with Repeat first. Conversions to int round in double, then hand the whole number to
 * RtMath::ToIntChecked for the range check.
 */
#include "engine/math/scalar/Mathf.h"

#include <cmath>

#include "engine/math/scalar/RtMath.h"

namespace eng {

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works when a > b, since both differences change sign: a = 10, b = 0, v = 7.5 gives -2.5 /
// -10 = 0.25.
float Mathf::InverseLerp(float a, float b, float v) {
  if (a != b) return Clamp01((v - a) / (b - a));
  return 0;
}

// The result is not wrapped: from 350 to 10 at t = 0.5, Repeat(-340, 360) gives d = 20 and the
// return value is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
  float d = Repeat(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  return a + d * Clamp01(t);
}

// A NaN v fails both comparisons and is returned as it came, so it also passes through Clamp01.
float Mathf::Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

int Mathf::Clamp(int v, int lo, int hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

float Mathf::Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Strictly within maxDelta this returns target itself; otherwise it steps towards current + d,
// which may lie outside 0..360. From 350 to 10, a limit of 5 gives 355 and a limit of exactly 20
// gives 370.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

// Flooring, not truncating, brings negative t up into range: Repeat(-30, 360) is -30 + 360 = 330.
// The clamp holds rounding error within 0..length.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // Folds the second half of the doubled period back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Cubic 3t^2 - 2t^3, flat at both ends: t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // The floor on smoothTime keeps omega finite when the caller passes zero or less.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Rational approximation of exp(-x), the decay over this step.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance caps the speed. The working target moves with it, so the real one is
  // kept in originalTo for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((originalTo - current > 0.f) == (out > originalTo)) {
    out = originalTo;
    velocity = deltaTime > 0 ? (out - originalTo) / deltaTime : 0.f;
  }
  return out;
}

// The relative term rules for ordinary values: near 1000 the tolerance is about 0.001. Near zero
// it vanishes and the Epsilon term takes over, which lets 0 match 0 under the strict comparison.
bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

float Mathf::Sign(float f) { return f >= 0.f ? 1.f : -1.f; }

// Rounding comes before the range check, because ToIntChecked truncates whatever fraction is left:
// 2.5 gives 2 and 3.5 gives 4.
int Mathf::RoundToInt(float f) { return RtMath::ToIntChecked(RtMath::Round(static_cast<double>(f))); }

float Mathf::Round(float f) { return static_cast<float>(RtMath::Round(static_cast<double>(f))); }

int Mathf::FloorToInt(float f) { return RtMath::ToIntChecked(std::floor(static_cast<double>(f))); }

int Mathf::CeilToInt(float f) { return RtMath::ToIntChecked(std::ceil(static_cast<double>(f))); }

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

// The trigonometric and power functions compute in double and round once to
// float, so results do not depend on the C library's float variants.
float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Pow(float f, float p) {
  return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Log(float f, float base) {
  return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
}
float Mathf::Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
float Mathf::Abs(float f) { return std::fabs(f); }
// Negating as unsigned avoids signed overflow; INT_MIN has no positive counterpart and comes back
// as INT_MIN.
int Mathf::Abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
// A comparison with NaN is false, so b is returned: Min(NaN, 1) is 1 but Min(1, NaN) is NaN. Max
// behaves the same way.
float Mathf::Min(float a, float b) { return a < b ? a : b; }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
int Mathf::Min(int a, int b) { return a < b ? a : b; }
int Mathf::Max(int a, int b) { return a > b ? a : b; }

}  // namespace eng
