#pragma once
// Three speeds of the player's plane, shared as a data asset: the plane writes
// them, the background movers read them and listen to their change events.
// The stored values are the asset's data fields, so a data file can give
// their starting values.

#include "engine/core/Asset.h"
#include "engine/core/Delegate.h"
#include "engine/core/reflect/Record.h"

class PlayerSharedDataSO : public eng::Asset {
 public:
  float CurrentSpeed() const { return _currentSpeed; }
  float DefaultFlySpeed() const { return _defaultFlySpeed; }
  float BgMoveSpeed() const { return _bgMoveSpeed; }

  eng::Delegate<void(float)> OnCurrentSpeedUpdate;
  eng::Delegate<void(float)> OnDefaultFlySpeedUpdated;
  eng::Delegate<void(float)> OnBgMoveSpeedUpdated;

  // Each setter stores the value, then raises its change event with it; every
  // call raises, also when the value is unchanged.
  void CurrentSpeedUpdate(float currentSpeed);
  void DefaultFlySpeedUpdated(float speed);
  void BgMoveSpeedUpdated(float bgMoveSpeed);

 private:
  // The reflection registry reads the fields for data files.
  template <class>
  friend struct eng::reflect::Record;

  float _currentSpeed = 0;
  float _defaultFlySpeed = 0;
  float _bgMoveSpeed = 0;
};
