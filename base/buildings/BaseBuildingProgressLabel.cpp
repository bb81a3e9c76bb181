/*
 * Polls the screen each frame and keeps the last difference in _displayedHealth, whose start of -1
 * makes even a first difference of 0 get written.
 */
#include "base/buildings/BaseBuildingProgressLabel.h"

#include <string>

#include "base/PlayerBase.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(BaseBuildingProgressLabel, eng::Behaviour)
ENG_FIELDS(BaseBuildingProgressLabel, _label, pB)

void BaseBuildingProgressLabel::Update() {
  const PlayerBase* screen = pB.get();
  if (!screen) return;
  const int d = screen->totalBaseHealth - screen->PlayerBaseHealthPref;
  if (d == _displayedHealth) return;
  _displayedHealth = d;
  if (eng::TextMesh* label = _label.get()) label->text = std::to_string(d);
}
