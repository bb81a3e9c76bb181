#pragma once
// Single-precision math helpers with the rounding and comparison rules the
// game's arithmetic relies on.

#include <limits>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265f;
  static constexpr float Deg2Rad = PI / 180;
  static constexpr float Rad2Deg = 180 / PI;
  // Smallest positive single, a denormal: flush-to-zero must be off.
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Lerp(float a, float b, float t);  // t clamped to 0..1
  static float LerpUnclamped(float a, float b, float t);
  // Where v lies between a and b, clamped to 0..1; 0 when a == b.
  static float InverseLerp(float a, float b, float v);
  // Lerp of angles in degrees along the shorter way round.
  static float LerpAngle(float a, float b, float t);
  static float Clamp(float v, float lo, float hi);
  static int Clamp(int v, int lo, int hi);
  static float Clamp01(float v);
  // Moves by at most maxDelta; lands exactly on target when it is that close.
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float SmoothStep(float from, float to, float t);
  // Critically damped approach; deltaTime is passed explicitly.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 3.402823466e38f);
  // |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
  static bool Approximately(float a, float b);
  // 1 for f >= 0 (so Sign(0) == 1), else -1.
  static float Sign(float f);
  // Halves to even on (double)f; NaN or out of int range gives INT_MIN.
  static int RoundToInt(float f);
  static float Round(float f);     // halves to even
  static int FloorToInt(float f);  // NaN or out of range gives INT_MIN
  static int CeilToInt(float f);   // NaN or out of range gives INT_MIN
  static float Floor(float f);
  static float Ceil(float f);

  static float Sin(float f);
  static float Cos(float f);
  static float Tan(float f);
  static float Asin(float f);
  static float Acos(float f);
  static float Atan(float f);
  static float Atan2(float y, float x);
  static float Sqrt(float f);
  static float Pow(float f, float p);
  static float Exp(float f);
  static float Log(float f);
  static float Log(float f, float base);
  static float Log10(float f);
  static float Abs(float f);
  static int Abs(int v);
  static float Min(float a, float b);
  static float Max(float a, float b);
  static int Min(int a, int b);
  static int Max(int a, int b);
};

}  // namespace eng
