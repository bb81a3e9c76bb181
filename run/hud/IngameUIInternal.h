#pragma once
// Helpers shared by the source files of IngameUI; not for other users.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ingameui_internal {

inline void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

inline void SetActive(const eng::Ref<eng::GameObject>& go, bool on) { SetActive(go.get(), on); }

}  // namespace ingameui_internal
