#pragma once
// The bubble over the player's base that names one attacking opponent: its
// flag and its name. It pops in when it starts and scales away on ScaleDown.

#include "engine/camera/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/TextMesh.h"

class speechBubble : public eng::Behaviour {
 public:
  eng::Ref<eng::SpriteRenderer> flagImg;
  eng::Ref<eng::TextMesh> enemyName;

  void Start() override;
  void ScaleDown();
};
