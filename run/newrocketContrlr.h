#pragma once
// The bomb stack. This form holds what the armory and the economy reach: the
// equipped bomb type and the bombs in the stack; flight, gates and drops come
// with the run.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class meshRocket;

class newrocketContrlr : public eng::Behaviour {
 public:
  std::vector<eng::Ref<meshRocket>> activeRocketList;  // the bombs in the stack
  int selectedRocketNo = 0;                            // the equipped bomb type

  // Every bomb of the stack takes bomb type `rocketNo`.
  void ChangeRocket(int rocketNo);
};
