#pragma once
// The developer panel. It registers itself as `Instance` when created; the
// common canvas shows and hides it. Its buttons and inputs are added with the
// developer tools.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DebugPanel : public eng::Behaviour {
 public:
  static inline eng::Ref<DebugPanel> Instance;

  void Awake() override;
  // Shows or hides the panel's parent object, or the panel's own object when
  // it has no parent.
  void SetSelfActive(bool isActive);
};
