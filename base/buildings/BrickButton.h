#pragma once
// The player base's brick button: a press starts the throw (or, with no
// bricks, asks for more), the release ends it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/PointerEvents.h"

class PlayerBase;

class BrickButton : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<PlayerBase> pB;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
};
