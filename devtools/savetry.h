#pragma once
// A developer's holder of two bomb records and a save name, without
// behaviour of its own.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progression/catalogue/RocketDataClass.h"

class savetry : public eng::Behaviour {
 public:
  eng::Ref<RocketDataClass> rockt;
  eng::Ref<RocketDataClass> Actualrockt;
  std::string saveName = "trySave";
};
