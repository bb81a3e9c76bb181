#pragma once
// Switches the plane-upgrade rework on or off in the data.

#include "engine/core/Asset.h"

class PlaneUpgradeFeatureToggleConfig : public eng::Asset {
 public:
  bool _enabled = true;
  bool Enabled() const { return _enabled; }
};
