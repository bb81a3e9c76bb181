#pragma once
// A source of uniformly distributed 32-bit words. Random maps the words to
// ranges; tests supply scripted sources.

#include <cstdint>

namespace eng {

class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual uint32_t NextU32() = 0;
};

}  // namespace eng
