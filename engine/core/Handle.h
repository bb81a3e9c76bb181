#pragma once
// Weak handles: an object slot plus a generation. A slot's generation moves on
// when its object dies, so every handle to it reads as absent from then on.

#include <cstdint>

namespace eng {

class Object;

struct Handle {
  std::uint32_t slot = 0;  // 0 = none
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

namespace detail {
Handle HandleOf(const Object* o);  // none for nullptr
Object* Resolve(Handle h);         // nullptr when dead or none
Handle AllocateHandle(Object* o);
void ReleaseHandle(Handle h);
}  // namespace detail

}  // namespace eng
