#pragma once
// The plane's gun: whether it fires, and the gate-driven fire-rate and
// fire-power levels. Bullets, hits and the gun's abilities from the armory
// build on this.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class planegunmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<planegunmanager> Instance;

  int gunNo = 0;  // index of the equipped gun, written by the armory store

  float fireRate = 0.1f;         // shot interval in seconds
  float DefaultFireRate = 0.1f;  // the equipped gun's interval
  float MaxFireRate = 0.05f;     // the shortest interval allowed
  float AddRateVal = 0.1f;       // interval change per fire-rate level
  int fireRateLevel = 0;
  int fireRangeLevel = 0;
  int bulletDamage = 1;
  bool canShoot = false;
  eng::Ref<eng::Animator> gunAnim;
  eng::Ref<eng::GameObject> gunObj;

  void Awake() override;
  void StartShooting();
  void StopShooting();
  void AddFireRate(int val);
  void ReduceFireRate(int val);
  void AddFirePower(int val) { bulletDamage += val; }
  void ReduceFirePower(int val) { bulletDamage -= val; }

 private:
  void ApplyFireRateLevel();
};
