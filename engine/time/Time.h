#pragma once
// Frame time as the game reads it.

namespace eng {

struct Time {
  static float deltaTime();  // scaled; inside FixedUpdate it is fixedDeltaTime()
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float s);
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float timeScale();
  static void set_timeScale(float s);  // negative values are taken as 0
  static int frameCount();
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float s);
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
};

}  // namespace eng
