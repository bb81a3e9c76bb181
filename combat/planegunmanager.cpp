/*
 * The first component to wake becomes Instance; later ones leave it.
 */
#include "combat/planegunmanager.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(planegunmanager, eng::Behaviour)
ENG_FIELDS(planegunmanager, gunNo)

void planegunmanager::Awake() {
  if (!Instance) Instance = this;
}
