/*
 * Passes pointer press and release on to the stage's StartRot and StopRot; with no stage set, both
 * do nothing.
 */
#include "shop/stage/StageDragArea.h"

#include "engine/scene/Reflection.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(StageDragArea, eng::Behaviour)
ENG_FIELDS(StageDragArea, stage)

void StageDragArea::OnPointerDown(const eng::PointerEventData&) {
  if (shopObj* s = stage.get()) s->StartRot();
}

void StageDragArea::OnPointerUp(const eng::PointerEventData&) {
  if (shopObj* s = stage.get()) s->StopRot();
}

void StageDragArea::OnDisable() {
  // Without a drag, StopRot would needlessly reset the animator's speed.
  if (shopObj* s = stage.get(); s && s->canRotate) s->StopRot();
}
