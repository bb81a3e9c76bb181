/*
 * Counts down a fuel amount over time and signals when it runs out. Init or InitWith must arm it
 * first; after that Tick burns fuel per frame, and _isActive gates burning, refills and losses
 * alike.
 */
#include "run/plane/PlaneFuelManager.h"

#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/BarFill.h"

ENG_COMPONENT(PlaneFuelManager, eng::Behaviour)
ENG_FIELDS(PlaneFuelManager, _fuelIcon, _currentFuel, _maxFuel, _fuelConsumptionRate)

void PlaneFuelManager::Init() {
  // The fuel of a run comes from the global upgrade stats; without them the
  // fuel does not burn and the drop comes from the drop row.
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats) {
    _isActive = false;
    return;
  }
  InitWith(stats->GetFuelAmount(), stats->GetFuelConsumptionRate());
}

void PlaneFuelManager::InitWith(float amount, float ratePerSecond) {
  _currentFuel = _maxFuel = amount;
  _fuelConsumptionRate = ratePerSecond;
  // An amount of 10 at rate 2 lasts 5 s.
  _isActive = _fuelConsumptionRate > 0 && _currentFuel > 0;
}

void PlaneFuelManager::Tick() {
  if (!_isActive) return;
  _currentFuel -= _fuelConsumptionRate * eng::Time::deltaTime();
  if (_currentFuel <= 0) {
    // Cleared before the event, so a handler that calls AddFuel changes nothing.
    _isActive = false;
    OnFuelDepleted.Invoke();
  }
}

void PlaneFuelManager::AddFuel(float a) {
  // Written as a negated test so that NaN is rejected too.
  if (!(a > 0) || !_isActive) return;
  _currentFuel = eng::Mathf::Clamp(_currentFuel + a, 0.f, _maxFuel);
}

void PlaneFuelManager::ReduceFuel(float a) {
  if (!(a > 0) || !_isActive) return;
  // Reaching 0 here raises no event; the next Tick does.
  _currentFuel = eng::Mathf::Clamp(_currentFuel - a, 0.f, _maxFuel);
}

float PlaneFuelManager::FuelNormalized() const { return BarFill::Ratio(_currentFuel, _maxFuel); }
