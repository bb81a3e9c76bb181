#include "engine/math/scalar/FloatEnvironment.h"

#include <cfloat>

namespace eng {

bool FlushToZeroIsOn() {
  // volatile keeps the compiler from folding the arithmetic at compile time,
  // so the operations run on the FPU with its current control flags.
  volatile float smallestNormal = FLT_MIN;
  volatile float two = 2.f;
  volatile float halved = smallestNormal / two;  // a denormal result
  volatile float denormal = 1.401298e-45f;
  volatile float eight = 8.f;
  volatile float scaled = denormal * eight;  // a denormal input
  return halved == 0.f || scaled == 0.f;
}

}  // namespace eng
