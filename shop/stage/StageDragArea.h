#pragma once
// The hangar's view of the preview stage: a press on it starts turning the
// shown item with the pointer, the release ends it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/events/PointerEvents.h"

class shopObj;

class StageDragArea : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  eng::Ref<shopObj> stage;

  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;
  // A view switched off mid-drag ends the drag.
  void OnDisable() override;
};
