#include "progression/armory/LevelItemUnlockedPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(LevelItemUnlockedPanel, eng::Behaviour)
ENG_FIELDS(LevelItemUnlockedPanel, categoryNo, index)
ENG_METHODS(LevelItemUnlockedPanel, ClosePanel)

void LevelItemUnlockedPanel::OpenItemUnlockPanel(int category, int itemIndex, std::function<void()> onClose) {
  categoryNo = category;
  index = itemIndex;
  onClose_ = std::move(onClose);
  gameObject()->SetActive(true);
}

void LevelItemUnlockedPanel::ClosePanel() {
  gameObject()->SetActive(false);
  std::function<void()> next = std::move(onClose_);
  onClose_ = nullptr;
  if (next) next();
}
