#pragma once
// The panel that announces an item unlocked by the level number. This form
// holds what the armory store reaches: opening it on an item with the
// continuation of the level flow, and closing it; its models and texts come
// with the unlock panels.

#include <functional>

#include "engine/core/Behaviour.h"

class LevelItemUnlockedPanel : public eng::Behaviour {
 public:
  int categoryNo = 0;
  int index = 0;

  // Shows the panel on the item; `onClose` runs when the panel closes.
  void OpenItemUnlockPanel(int category, int itemIndex, std::function<void()> onClose);
  // Hides the panel and runs the continuation once.
  void ClosePanel();

 private:
  std::function<void()> onClose_;
};
