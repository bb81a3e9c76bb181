#pragma once
// The bit pattern of an IEEE single, for tests that compare floats exactly
// (a round trip must keep every bit, the sign of zero included).

#include <cstdint>
#include <cstring>

namespace test_support {

struct FloatBits {
  static std::uint32_t Of(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
  static float ToFloat(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }
};

}  // namespace test_support
