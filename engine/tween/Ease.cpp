/*
 * Computes easing curves as pure functions of the time fraction, with no shared state. Evaluate
 * picks the formula for an ease and hands the bounce, power and elastic families to the helpers
 * above it, several of which derive the "in" or "in-out" shape from another by mirroring or
 * halving. The fraction is not clamped on entry, so the formulas carry their own guards where an
 * end or a square root needs one.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar/Mathf.h"

namespace eng::tw {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, which makes neighbouring pieces
// meet at 1. At t = 2 / 2.75 the second piece gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1; its lowest
// point is 0.75. Changing one constant alone opens a jump between pieces.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) {
  // 1 - (1 - t)^n; for odd n this is (t - 1)^n + 1.
  return 1 - Pow(1 - t, n);
}
// The factor 2^(n - 1) makes the halves meet at 0.5: for n = 3 and t = 0.5 the first formula tends
// to 4 * 0.125 = 0.5, the second gives 1 - 1 / 2.
float InOutPow(float t, int n) {
  if (t < 0.5f) return Pow(2.f, n - 1) * Pow(t, n);
  return 1 - Pow(-2 * t + 2, n) / 2;
}

// Elastic: a decaying sine; the phase s places the first crest so that the
// curve still passes through 0 and 1.
float ElasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / kTwoPi * Mathf::Asin(1 / a); }
float InElastic(float t, float a, float p) {
  // Without this guard the start is slightly off: with a = 1 and p = 0.3 the formula gives about
  // -0.0005 at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  // An amplitude below 1 could not reach the end value, and Asin(1 / a) needs 1 / a to be at most
  // 1.
  a = std::max(1.f, a);
  const float s = ElasticPhase(a, p);
  t -= 1;
  return -(a * Mathf::Pow(2.f, 10 * t) * Mathf::Sin((t - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  a = std::max(1.f, a);
  const float s = ElasticPhase(a, p);
  return a * Mathf::Pow(2.f, -10 * t) * Mathf::Sin((t - s) * kTwoPi / p) + 1;
}
float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f * 1.5f;
  a = std::max(1.f, a);
  const float s = ElasticPhase(a, p);
  // Maps t to -1..1, so the growing half runs below 0 and the decaying half from 0 on; both meet
  // at 0.5.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * Mathf::Pow(2.f, 10 * t) * Mathf::Sin((t - s) * kTwoPi / p));
  return a * Mathf::Pow(2.f, -10 * t) * Mathf::Sin((t - s) * kTwoPi / p) * 0.5f + 1;
}
}  // namespace

// The parameter s serves two families: overshoot for back, amplitude for elastic. A caller that
// passes none therefore gives the elastic eases an amplitude of 1.70158.
float Evaluate(Ease e, float t, float s, float period) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - Mathf::Cos(t * kHalfPi);
    case Ease::OutSine: return Mathf::Sin(t * kHalfPi);
    case Ease::InOutSine: return -(Mathf::Cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // 2^-10 is about 0.001, not 0, so the start is returned exactly.
    case Ease::InExpo: return t == 0 ? 0 : Mathf::Pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - Mathf::Pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0) return 0;
      if (t == 1) return 1;
      return t < 0.5f ? Mathf::Pow(2.f, 20 * t - 10) / 2 : (2 - Mathf::Pow(2.f, -20 * t + 10)) / 2;
    // The max keeps the square root real when t lies slightly above 1.
    case Ease::InCirc: return 1 - Mathf::Sqrt(std::max(0.f, 1 - t * t));
    case Ease::OutCirc: {
      const float u = t - 1;
      return Mathf::Sqrt(std::max(0.f, 1 - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        const float u = 2 * t;
        return (1 - Mathf::Sqrt(std::max(0.f, 1 - u * u))) / 2;
      }
      const float u = -2 * t + 2;
      return (Mathf::Sqrt(std::max(0.f, 1 - u * u)) + 1) / 2;
    }
    // With the default s of 1.70158 the curve dips to about -0.1 near t = 0.42 before it rises.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Halving the output would also halve the dip; the larger overshoot brings it back to about
      // 0.1.
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s2 + 1) * u - s2) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? InBounce(2 * t) / 2 : OutBounce(2 * t - 1) / 2 + 0.5f;
    case Ease::InElastic: return InElastic(t, s, period);
    case Ease::OutElastic: return OutElastic(t, s, period);
    case Ease::InOutElastic: return InOutElastic(t, s, period);
  }
  return t;
}

}  // namespace eng::tw
