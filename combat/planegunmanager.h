#pragma once
// The plane's gun. This form holds what the armory reaches: the equipped
// gun's index; the gun, its shots and abilities come with combat.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class planegunmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<planegunmanager> Instance;

  int gunNo = 0;  // index of the equipped gun, written by the armory store

  void Awake() override;
};
