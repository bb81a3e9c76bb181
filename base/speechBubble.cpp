/*
 * Tweens the bubble's own scale, to 1 on Start and to 0 on ScaleDown, with each tween linked to
 * its object.
 */
#include "base/speechBubble.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"

ENG_COMPONENT(speechBubble, eng::Behaviour)
ENG_FIELDS(speechBubble, flagImg, enemyName)
ENG_METHODS(speechBubble, ScaleDown)

void speechBubble::Start() {
  eng::tw::Scale(transform(), 1, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(gameObject());
}

void speechBubble::ScaleDown() {
  // The delay puts the end of the shrink at 0.5 s; the object is not destroyed here.
  eng::tw::Scale(transform(), 0, 0.3f).SetEase(eng::tw::Ease::InBack).SetDelay(0.2f).SetLink(gameObject());
}
