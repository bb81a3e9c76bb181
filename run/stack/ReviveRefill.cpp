/*
 * Works out the levels a revive adds, guarding the division against an empty stack.
 */
#include "run/stack/ReviveRefill.h"

#include <cmath>

#include "engine/math/scalar/RtMath.h"

int ReviveRefill::LevelsAdded(float target, int bombs, int level) {
  if (bombs <= 0) return 0;
  // A target of 80 with 10 bombs at level 5 gives |8 - 5|, so 3 levels.
  return eng::RtMath::SaturatingToInt(std::fabs(target / static_cast<float>(bombs) - static_cast<float>(level)));
}
