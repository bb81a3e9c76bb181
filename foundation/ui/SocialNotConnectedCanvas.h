#pragma once
// A panel kept for the SDK's social module (no game code opens it): it logs
// the screen orientation when it starts and anchors its main panel for that
// orientation; its close button destroys it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class SocialNotConnectedCanvas : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> mainPanelRectTransform;

  void Start() override;
  void OnClickClose();
};
