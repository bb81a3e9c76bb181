#pragma once
// The run's fuel in the global-upgrade-stats mode: it burns while the stack
// moves and, when it is used up, raises OnFuelDepleted once (the stack then
// drops its bombs).

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"

class PlaneFuelManager : public eng::Behaviour {
 public:
  eng::Ref<eng::Sprite> _fuelIcon;
  float _currentFuel = 0;
  float _maxFuel = 0;
  float _fuelConsumptionRate = 0;
  bool _isActive = false;
  eng::Delegate<void()> OnFuelDepleted;

  // Takes the fuel amount and burn rate of the global upgrade stats when
  // they are on; otherwise the fuel is inactive and the values stay.
  void Init();
  // Arms the fuel with an amount and a burn rate per second; active only
  // when both are above 0.
  void InitWith(float amount, float ratePerSecond);
  // One frame of burning; raises OnFuelDepleted once at 0 or below.
  void Tick();
  void Deactivate() { _isActive = false; }
  // Both act only for a > 0 while active, clamped to [0, max].
  void AddFuel(float a);
  void ReduceFuel(float a);

  bool IsActive() const { return _isActive; }
  float CurrentFuel() const { return _currentFuel; }
  float MaxFuel() const { return _maxFuel; }
  float FuelNormalized() const;
  eng::Sprite* GetFuelIcon() const { return _fuelIcon.get(); }
};
