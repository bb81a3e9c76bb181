/*
 * Turns the referenced transform by speed times frame time: at 60, a 0.5 second frame adds 30
 * degrees.
 */
#include "foundation/ui/RotateSelf.h"

#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(RotateSelf, eng::Behaviour)
ENG_FIELDS(RotateSelf, imageToRotate, rotationSpeed)

void RotateSelf::Update() {
  if (!imageToRotate) return;
  imageToRotate->Rotate(eng::Vec3(0, 0, rotationSpeed * eng::Time::deltaTime()), eng::Space::Self);
}
