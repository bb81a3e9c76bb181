#pragma once
// The end zone of a rocket level. When the stack enters it, the flight is
// handed over to the end phase: the stack turns its bombs towards the
// targets. Missiles, targets and the win check build on this.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class newrocketContrlr;

class endPart : public eng::Behaviour {
 public:
  eng::Ref<newrocketContrlr> rC;
  bool isEntered = false;  // the stack has entered the end zone

  void OnTriggerEnter(eng::Collider* other) override;
  // The stack enters the end zone (once).
  void EnterEndZone();
};
