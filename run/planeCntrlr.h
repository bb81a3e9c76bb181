#pragma once
// The flight plane. This form holds what the armory reaches: rebuilding the
// model after an upgrade; the flight, the models and the abilities come with
// the run.

#include "engine/core/Behaviour.h"

class planeCntrlr : public eng::Behaviour {
 public:
  // Shows the model of the equipped plane (shopmanager.selectedPlaneNo) with
  // its upgrade variant and skin. The plane has no models yet.
  void SetPlane();
};
