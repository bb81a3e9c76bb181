#pragma once
// The run's clocks. They accumulate in double precision and are read as
// floats through eng::Time.

#include "engine/core/Runtime.h"

namespace eng {

class Clock final : public RuntimeService {
 public:
  static Clock& Get() { return Runtime::Get().Service<Clock>(); }

  double time = 0;  // game time, scaled
  double unscaledTime = 0;
  double fixedTime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  float timeScale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
  long long fixedStepCount = 0;

  // Timers end when their elapsed time reaches the length minus this, so that
  // sums of frame times such as 30 x (1/60) do not slip a frame.
  static constexpr double kTolerance = 1e-6;
};

}  // namespace eng
