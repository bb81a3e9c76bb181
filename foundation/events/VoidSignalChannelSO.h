#pragma once
// A signal without payload, kept as a shared data asset: every scene object
// that points to the asset can raise it or listen to it. Listeners live as
// long as the asset (the whole run), so scene objects remove theirs when they
// are disabled or destroyed.

#include "engine/core/Asset.h"
#include "engine/core/Delegate.h"

class VoidSignalChannelSO : public eng::Asset {
 public:
  eng::Delegate<void()> OnRaise;

  // Calls the listeners of OnRaise as they stand now; a listener added while
  // they run is first called at the next raise.
  void Raise();
};
