#pragma once
// The steps of the plane-upgrade rework: planes level up bomb power and extra
// bombs, with one fixed bomb capacity.

#include "engine/core/Asset.h"

class PlaneUpgradeConfig : public eng::Asset {
 public:
  int _baseMaxCapacity = 50;
  int _bombPowerUpgrade = 100;
  int _extraBombsUpgrade = 1;

  int BaseMaxCapacity() const { return _baseMaxCapacity; }
  int BombPowerUpgrade() const { return _bombPowerUpgrade; }
  int ExtraBombsUpgrade() const { return _extraBombsUpgrade; }
};
