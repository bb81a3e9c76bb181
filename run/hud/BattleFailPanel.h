#pragma once
// A fail panel (the ordinary one and the plane-destroyed one): the
// skip-ticket mark and the analytics of its revive and retry buttons. The
// actions themselves are the HUD's, bound to the same buttons in the scene.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"

class BattleFailPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> reviveButton;
  eng::Ref<eng::Button> retryButton;
  eng::Ref<eng::GameObject> skipits;  // shown when a skip ticket is held

  void OnEnable() override;
  void Start() override;
  void revivetButtonOnClick();
  void retryButtonOnClick();
  void Refeash() {}
};
