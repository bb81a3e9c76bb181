#pragma once
// Helpers shared by partsDestroyer's source files (set-up, damage, the end).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace parts_destroyer_internal {

inline void SetActive(eng::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

}  // namespace parts_destroyer_internal
