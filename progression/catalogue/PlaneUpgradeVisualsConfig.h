#pragma once
// Switches the per-level plane models of the upgrade rework on or off.

#include "engine/core/Asset.h"

class PlaneUpgradeVisualsConfig : public eng::Asset {
 public:
  bool _enabled = true;
  bool Enabled() const { return _enabled; }
};
