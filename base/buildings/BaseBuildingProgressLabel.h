#pragma once
// The bricks the current building still needs, over it; written only when
// the number changes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/TextMesh.h"

class PlayerBase;

class BaseBuildingProgressLabel : public eng::Behaviour {
 public:
  eng::Ref<eng::TextMesh> _label;
  int _displayedHealth = -1;
  eng::Ref<PlayerBase> pB;

  void Update() override;
};
