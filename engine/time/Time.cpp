/*
 * Answers the game's time queries by reading the shared Clock on each call and casting to float
 * where a float is returned; no state is kept here. While the clock is in a fixed step,
 * deltaTime() and time() switch to the fixed values. The setters write to that same clock and
 * filter their input first.
 */
#include "engine/time/Time.h"

#include "engine/time/Clock.h"

namespace eng {

float Time::deltaTime() {
  const Clock& c = Clock::Get();
  return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Clock::Get().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(Clock::Get().fixedDeltaTime); }
void Time::set_fixedDeltaTime(float s) {
  // Zero, negative and NaN steps fail this test, and the old step stays.
  if (s > 0) Clock::Get().fixedDeltaTime = s;
}
float Time::time() {
  const Clock& c = Clock::Get();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(Clock::Get().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Clock::Get().fixedTime); }
float Time::timeScale() { return Clock::Get().timeScale; }
void Time::set_timeScale(float s) { Clock::Get().timeScale = s > 0 ? s : 0; }
int Time::frameCount() { return Clock::Get().frameCount; }
float Time::maximumDeltaTime() { return static_cast<float>(Clock::Get().maximumDeltaTime); }
void Time::set_maximumDeltaTime(float s) {
  if (s > 0) Clock::Get().maximumDeltaTime = s;
}
double Time::timeAsDouble() { return Clock::Get().time; }
double Time::unscaledTimeAsDouble() { return Clock::Get().unscaledTime; }

}  // namespace eng
