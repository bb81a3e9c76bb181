#pragma once
// Speed tuning of the end phase: the bomb stack's forward speeds and the
// missiles' speeds, with the camera the finale starts with.

#include <vector>

#include "engine/core/Asset.h"

class RocketAbs : public eng::Asset {
 public:
  float InitialForwardSpeed = 30;
  std::vector<float> EndPhaseForwardSpeeds;  // [0] big-camera stage, [1] boss stage
  float ForwardCatchupRate = 15;
  float InitialProjectileSpeed = 30;
  std::vector<float> ProjectilePhaseSpeeds;  // [0] big-camera stage, [1] boss stage
  bool StartWithBigCamera = false;
  int VariantIndex = 0;  // 1 or 2 choose the boss camera's blend time
};
