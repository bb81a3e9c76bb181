#include "combat/endphase/endPart.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(endPart, eng::Behaviour)
ENG_FIELDS(endPart, rC)
ENG_METHODS(endPart, EnterEndZone)

void endPart::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("Player")) EnterEndZone();
}

void endPart::EnterEndZone() {
  if (isEntered) return;
  isEntered = true;
  newrocketContrlr* stack = rC.get();
  if (!stack) return;
  stack->ApplyDamageStat();
  stack->OnBombDropToDestroyCameraTransition();
  stack->RotateBombEnd();
  stack->isEndPart = true;
  stack->PlayEndPhaseRocketVfx();
  stack->CallEndMiniEvent();
}
