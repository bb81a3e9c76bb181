#pragma once
// How gate barriers shed their debris: in proportion to the health lost
// (default), or a fixed number of pieces per hit.

#include "engine/core/Asset.h"

class RingAddonBreakConfig : public eng::Asset {
 public:
  bool _useProportionalDebris = true;

  bool UseProportionalDebris() const { return _useProportionalDebris; }
};
