#pragma once
// The base of every popup the popup manager opens: its close event and the
// two hooks the manager runs when it shows and hides the popup.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

class PopupBase : public eng::Behaviour {
 public:
  eng::Delegate<void()> OnClose;

  virtual void PopupClose() {}
  virtual void PopupShow() {}
};
