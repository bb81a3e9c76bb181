/*
 * Action, invoked by name 0.3 seconds after Start, activates its target before deactivating its
 * own object.
 */
#include "combat/boss/enemies/enmeyspawngate.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(enmeyspawngate, eng::Behaviour)
ENG_FIELDS(enmeyspawngate, activeObject)
ENG_METHODS(enmeyspawngate, Action)

void enmeyspawngate::Action() {
  if (activeObject) activeObject->SetActive(true);
  gameObject()->SetActive(false);
}
