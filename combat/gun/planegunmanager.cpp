#include "combat/gun/planegunmanager.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(planegunmanager, eng::Behaviour)
ENG_FIELDS(planegunmanager, gunNo, fireRate, DefaultFireRate, MaxFireRate, AddRateVal, fireRateLevel, fireRangeLevel,
           bulletDamage, canShoot, gunAnim, gunObj)
ENG_METHODS(planegunmanager, StartShooting, StopShooting)

void planegunmanager::Awake() {
  if (!Instance) Instance = this;
}

void planegunmanager::StartShooting() {
  canShoot = true;
  if (gunAnim) gunAnim->set_enabled(true);
}

void planegunmanager::StopShooting() {
  canShoot = false;
  if (gunAnim) gunAnim->set_enabled(false);
}

void planegunmanager::ApplyFireRateLevel() {
  fireRate = DefaultFireRate - AddRateVal * static_cast<float>(fireRateLevel);
  if (fireRate < MaxFireRate) fireRate = MaxFireRate;
}

void planegunmanager::AddFireRate(int val) {
  fireRateLevel += val;
  ApplyFireRateLevel();
}

void planegunmanager::ReduceFireRate(int val) {
  fireRateLevel -= val;
  ApplyFireRateLevel();
  if (fireRate > DefaultFireRate) {
    fireRate = DefaultFireRate;
    fireRateLevel = 0;
  }
}
